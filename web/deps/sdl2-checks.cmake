# Initial cache for SDL's configure: its feature checks compile without linking (see build.sh).
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY CACHE STRING "")
