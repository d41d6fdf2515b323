# The Windows build's tests run under Wine, the cross-compiling emulator,
# whose server each test folder starts before the scripts that list the
# GoogleTest programs' tests.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  message(FATAL_ERROR "The Windows tests need Wine (CMAKE_CROSSCOMPILING_EMULATOR)")
endif()
set(NORMAPROFIL_WINE "${CMAKE_CROSSCOMPILING_EMULATOR}")
get_filename_component(normaprofil_wine_dir "${CMAKE_CROSSCOMPILING_EMULATOR}" DIRECTORY)
find_program(NORMAPROFIL_WINEBOOT wineboot HINTS ${normaprofil_wine_dir} REQUIRED)
find_program(NORMAPROFIL_WINESERVER wineserver HINTS ${normaprofil_wine_dir} /usr/lib/wine REQUIRED)
set(NORMAPROFIL_WINEPREFIX "${CMAKE_BINARY_DIR}/wine-prefix")
set(NORMAPROFIL_LINUX_CLI "${PROJECT_SOURCE_DIR}/build/default/cli/normaprofil-cli" CACHE FILEPATH
  "The Linux build of normaprofil-cli, whose outputs the Windows build must give")
configure_file(wine_start.cmake.in wine_start.cmake @ONLY)

# normaprofil_wine_start_before_tests(FOLDER): the Wine server is started
# first in FOLDER's tests.
function(normaprofil_wine_start_before_tests folder)
  get_property(included DIRECTORY ${folder} PROPERTY TEST_INCLUDE_FILES)
  set_property(DIRECTORY ${folder} PROPERTY TEST_INCLUDE_FILES
    ${CMAKE_CURRENT_BINARY_DIR}/wine_start.cmake ${included})
endfunction()
