# The libraries of the Windows build, made from Debian's source packages by
# scripts/build-windows.sh into TARVELIN_WINDOWS_DEPS, and linked statically so that the
# game is one program beside its files.
set(TARVELIN_WINDOWS_DEPS "" CACHE PATH "Where build-windows.sh installed the libraries")
if(NOT EXISTS "${TARVELIN_WINDOWS_DEPS}/lib/liballeg.a")
  message(FATAL_ERROR "No libraries in TARVELIN_WINDOWS_DEPS: build with scripts/build-windows.sh")
endif()
# Their headers, and the static linking every program of the build shares. CLI11 is headers
# only: build-windows.sh copies Debian's into the same include directory.
add_library(tarvelin_windows_headers INTERFACE)
target_include_directories(tarvelin_windows_headers INTERFACE ${TARVELIN_WINDOWS_DEPS}/include)
target_link_options(tarvelin_windows_headers INTERFACE -static -static-libgcc -static-libstdc++)
add_library(CLI11::CLI11 ALIAS tarvelin_windows_headers)
# ENet's sockets are Winsock's, its clock WinMM's; the relay links it alone.
add_library(tarvelin_windows_enet INTERFACE)
target_link_libraries(tarvelin_windows_enet INTERFACE tarvelin_windows_headers
  ${TARVELIN_WINDOWS_DEPS}/lib/libenet.a ws2_32 winmm)
set(TARVELIN_ENET tarvelin_windows_enet)
add_library(tarvelin_windows_libraries INTERFACE)
# gmtime_r and its kin, and M_PI, are declared only on request.
target_compile_definitions(tarvelin_windows_libraries INTERFACE ALLEGRO_STATICLINK
                           _POSIX_THREAD_SAFE_FUNCTIONS _USE_MATH_DEFINES)
target_link_libraries(tarvelin_windows_libraries INTERFACE tarvelin_windows_headers
  ${TARVELIN_WINDOWS_DEPS}/lib/liballeg.a
  ${TARVELIN_WINDOWS_DEPS}/lib/libsqlite3.a
  ${TARVELIN_WINDOWS_DEPS}/lib/libz.a
  tarvelin_windows_enet
  gdi32 winmm ole32 dxguid dinput ddraw dsound bcrypt shell32 uuid)
set(TARVELIN_SYSTEM_LIBRARIES tarvelin_windows_libraries)
