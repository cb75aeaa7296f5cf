# Runs `hitchyard --headless --frames 3 --screenshot` twice and checks it wrote the same valid
# PNG both times.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
foreach(run a b)
  execute_process(
    COMMAND ${HITCHYARD} --headless --frames 3 --window 640x360 --screenshot ${OUT}/${run}.png
      --data-dir ${DATA}
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "hitchyard exited with ${rc}")
  endif()
  file(READ ${OUT}/${run}.png head LIMIT 8 HEX)
  if(NOT head STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${run}.png is not a PNG (starts ${head})")
  endif()
  # Width and height are the first fields of the IHDR chunk, big-endian, at byte 16.
  file(READ ${OUT}/${run}.png size OFFSET 16 LIMIT 8 HEX)
  if(NOT size STREQUAL "0000028000000168")
    message(FATAL_ERROR "${run}.png is not 640x360 (${size})")
  endif()
endforeach()
file(SHA256 ${OUT}/a.png ha)
file(SHA256 ${OUT}/b.png hb)
if(NOT ha STREQUAL hb)
  message(FATAL_ERROR "two runs drew different pictures")
endif()
