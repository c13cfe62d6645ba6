# Cross-building for 64-bit Windows with Debian's mingw-w64, the posix-threads compilers
# (std::thread needs them).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Tests and test discovery run the Windows programs under Wine. Wine maps its shared user
# data at one fixed address, which a randomized address space has now and then taken already
# ("failed to map the shared user data"); so Wine runs with the layout fixed where the
# system lets setarch do that.
execute_process(COMMAND setarch ${CMAKE_HOST_SYSTEM_PROCESSOR} -R true
  RESULT_VARIABLE TARVELIN_FIXED_LAYOUT OUTPUT_QUIET ERROR_QUIET)
if(TARVELIN_FIXED_LAYOUT EQUAL 0)
  set(CMAKE_CROSSCOMPILING_EMULATOR setarch ${CMAKE_HOST_SYSTEM_PROCESSOR} -R /usr/lib/wine/wine64)
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
endif()
