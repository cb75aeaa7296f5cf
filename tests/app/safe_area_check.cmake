# Runs `hitchyard --headless --screenshot` of the mode screen on a 19.5:9 phone with and without
# its safe area and checks both are PNGs of that size and that the insets moved the layout.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
foreach(run plain inset)
  set(extra)
  if(run STREQUAL inset)
    set(extra --safe-area 100,0,40,24)
  endif()
  execute_process(
    COMMAND ${HITCHYARD} --headless --frames 3 --window 2340x1080 --scene ModeSelection ${extra}
      --screenshot ${OUT}/${run}.png --data-dir ${DATA}
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "hitchyard ${extra} exited with ${rc}")
  endif()
  # Width and height are the first fields of the IHDR chunk, big-endian, at byte 16.
  file(READ ${OUT}/${run}.png size OFFSET 16 LIMIT 8 HEX)
  if(NOT size STREQUAL "0000092400000438")
    message(FATAL_ERROR "${run}.png is not 2340x1080 (${size})")
  endif()
endforeach()
file(SHA256 ${OUT}/plain.png plain)
file(SHA256 ${OUT}/inset.png inset)
if(plain STREQUAL inset)
  message(FATAL_ERROR "the safe area did not move anything on the screen")
endif()
