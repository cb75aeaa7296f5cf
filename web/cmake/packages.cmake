# Mends the CMake packages of the web build's libraries (the static prefix scripts/web builds)
# so that the game's own find_package calls work unchanged. Included after project() through
# CMAKE_PROJECT_INCLUDE, before the game looks for any package.

# HarfBuzz's package links Threads::Threads without finding it; the web build has no threads, so
# an empty target stands in (FindThreads would add -pthread, and with it shared memory).
if(NOT TARGET Threads::Threads)
  add_library(Threads::Threads INTERFACE IMPORTED)
endif()

# SDL2_image's package asks for libpng and libjpeg even when stb decodes: nothing to link.
foreach(stand_in PNG::PNG JPEG::JPEG)
  if(NOT TARGET ${stand_in})
    add_library(${stand_in} INTERFACE IMPORTED)
  endif()
endforeach()

# A static-only build exports only NAME::NAME-static: the game links the plain names.
foreach(package SDL2_ttf SDL2_image SDL2_mixer)
  find_package(${package} CONFIG REQUIRED)
  if(NOT TARGET ${package}::${package})
    add_library(${package}::${package} ALIAS ${package}::${package}-static)
  endif()
endforeach()
