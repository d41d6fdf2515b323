# The Windows build's tests, run under Wine, the cross-compiling emulator.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  message(FATAL_ERROR "The Windows tests need Wine (CMAKE_CROSSCOMPILING_EMULATOR)")
endif()
set(NORMAPROFIL_WINE "${CMAKE_CROSSCOMPILING_EMULATOR}")
get_filename_component(normaprofil_wine_dir "${CMAKE_CROSSCOMPILING_EMULATOR}" DIRECTORY)
find_program(NORMAPROFIL_WINEBOOT wineboot HINTS ${normaprofil_wine_dir} REQUIRED)
find_program(NORMAPROFIL_WINESERVER wineserver HINTS ${normaprofil_wine_dir} /usr/lib/wine REQUIRED)
set(NORMAPROFIL_WINEPREFIX "${CMAKE_BINARY_DIR}/wine-prefix")
configure_file(wine_start.cmake.in wine_start.cmake @ONLY)
# First, before the scripts that list the GoogleTest programs' tests.
get_property(normaprofil_included DIRECTORY PROPERTY TEST_INCLUDE_FILES)
set_property(DIRECTORY PROPERTY TEST_INCLUDE_FILES
  ${CMAKE_CURRENT_BINARY_DIR}/wine_start.cmake ${normaprofil_included})
