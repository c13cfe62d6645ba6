# The Windows program. Its pictures, fonts, sounds and icons are those our generator made
# in a build for the build machine (TARVELIN_HOST_BUILD): the generator runs where it is
# built, and its output is the same bytes on either system.
set(TARVELIN_HOST_BUILD "" CACHE PATH "A build for the build machine, whose assets and icons are shipped")
if(NOT EXISTS "${TARVELIN_HOST_BUILD}/assets/font.dat")
  message(FATAL_ERROR "No assets in TARVELIN_HOST_BUILD: build with scripts/build-windows.sh")
endif()
set(TARVELIN_ASSET_DIR ${TARVELIN_HOST_BUILD}/assets)
set(TARVELIN_ICON_DIR ${TARVELIN_HOST_BUILD}/icons)

find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(TARVELIN_ICO ${CMAKE_BINARY_DIR}/tarvelin.ico)
set(ICON_PNGS "")
foreach(size 16 32 48 64 128 256)
  list(APPEND ICON_PNGS ${TARVELIN_ICON_DIR}/tarvelin-${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${TARVELIN_ICO}
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/make_ico.py ${TARVELIN_ICO} ${ICON_PNGS}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/make_ico.py ${ICON_PNGS}
  COMMENT "Making the program's icon"
  VERBATIM)
configure_file(${CMAKE_CURRENT_LIST_DIR}/tarvelin.rc.in ${CMAKE_BINARY_DIR}/tarvelin.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/tarvelin.rc PROPERTIES OBJECT_DEPENDS ${TARVELIN_ICO})

# A program of the Windows subsystem: no console window opens beside the game's.
add_executable(tarvelin WIN32 src/app/main.cpp ${CMAKE_BINARY_DIR}/tarvelin.rc)
target_link_libraries(tarvelin PRIVATE tarvelin_core)
# The stage ships the relay beside the game.
add_dependencies(tarvelin tarvelin-relay)

# What ships: the program, its files and the licences, laid out as installed.
set(TARVELIN_STAGE ${CMAKE_BINARY_DIR}/stage)
add_custom_command(
  TARGET tarvelin POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TARVELIN_STAGE}/licences
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:tarvelin> $<TARGET_FILE:tarvelin-relay>
          ${TARVELIN_ICO} ${TARVELIN_STAGE}
  # The debugging information stays in the build's copy; the shipped one is a tenth of it.
  COMMAND ${CMAKE_STRIP} ${TARVELIN_STAGE}/tarvelin.exe ${TARVELIN_STAGE}/tarvelin-relay.exe
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${TARVELIN_ASSET_DIR} ${TARVELIN_STAGE}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${TARVELIN_WINDOWS_DEPS}/licences
          ${TARVELIN_STAGE}/licences
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/tools/assetgen/FONT-LICENSE
          ${TARVELIN_STAGE}/licences/DejaVu-fonts.txt
  VERBATIM)
