# The libraries of the Windows build, made from Debian's source packages by
# scripts/build-windows.sh into TARVELIN_WINDOWS_DEPS, and linked statically so that the
# game is one program beside its files.
set(TARVELIN_WINDOWS_DEPS "" CACHE PATH "Where build-windows.sh installed the libraries")
if(NOT EXISTS "${TARVELIN_WINDOWS_DEPS}/lib/liballeg.a")
  message(FATAL_ERROR "No libraries in TARVELIN_WINDOWS_DEPS: build with scripts/build-windows.sh")
endif()
add_library(tarvelin_windows_libraries INTERFACE)
target_include_directories(tarvelin_windows_libraries INTERFACE ${TARVELIN_WINDOWS_DEPS}/include)
# gmtime_r and its kin, and M_PI, are declared only on request.
target_compile_definitions(tarvelin_windows_libraries INTERFACE ALLEGRO_STATICLINK
                           _POSIX_THREAD_SAFE_FUNCTIONS _USE_MATH_DEFINES)
target_link_libraries(tarvelin_windows_libraries INTERFACE
  ${TARVELIN_WINDOWS_DEPS}/lib/liballeg.a
  ${TARVELIN_WINDOWS_DEPS}/lib/libsqlite3.a
  ${TARVELIN_WINDOWS_DEPS}/lib/libz.a
  gdi32 winmm ole32 dxguid dinput ddraw dsound bcrypt shell32 uuid)
target_link_options(tarvelin_windows_libraries INTERFACE -static -static-libgcc -static-libstdc++)
set(TARVELIN_SYSTEM_LIBRARIES tarvelin_windows_libraries)
# CLI11 is headers only: build-windows.sh copies Debian's into the same include directory.
add_library(CLI11::CLI11 ALIAS tarvelin_windows_libraries)
