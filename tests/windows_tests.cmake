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

# The file layer's Windows half, on real files.
if(TARGET normaprofil_files)
  normaprofil_add_test(files_win32_tests
    SOURCES files_win32_test.cpp
    LIBRARIES normaprofil_files advapi32
    TIMEOUT 120
    DISCOVERY_TIMEOUT 60)
endif()

if(TARGET normaprofil-cli)
  # The converter against its Linux build (the default preset's), on the same inputs.
  set(NORMAPROFIL_LINUX_CLI "${PROJECT_SOURCE_DIR}/build/default/cli/normaprofil-cli" CACHE FILEPATH
    "The Linux build of normaprofil-cli, whose outputs the Windows build must give")
  normaprofil_add_test(cli_windows_matches_linux
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/cli_windows_compare.sh ${CMAKE_CROSSCOMPILING_EMULATOR}
            $<TARGET_FILE:normaprofil-cli> ${NORMAPROFIL_LINUX_CLI}
            ${PROJECT_SOURCE_DIR}/tests/data/airfoils ${CMAKE_CURRENT_BINARY_DIR}/cli_windows_matches_linux
    TIMEOUT 600
    SKIP_RETURN_CODE 77)
endif()

if(TARGET normaprofil_win32_window)
  # The Win32 window in-process: created, driven with window messages, its
  # dialogs, boxes and clipboard scripted. It needs a display: a virtual X
  # screen and a Wine prefix of its own.
  normaprofil_add_test(win32_window_tests WIN32
    SOURCES win32_window_test.cpp ${PROJECT_SOURCE_DIR}/win32/normaprofil.rc
    LIBRARIES normaprofil_win32_window GTest::gtest version
    LINK_OPTIONS -mconsole
    DEFINITIONS NORMAPROFIL_AIRFOILS_DIR="${PROJECT_SOURCE_DIR}/tests/data/airfoils"
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/win32_window_xvfb_test.sh ${NORMAPROFIL_WINE} ${NORMAPROFIL_WINESERVER}
            ${NORMAPROFIL_WINEBOOT} ${CMAKE_CURRENT_BINARY_DIR}/win32_window $<TARGET_FILE:win32_window_tests>
    SKIP_RETURN_CODE 77
    COST 40)

  # The installer and the installed window, driven as a user would: built
  # by the package target, which ./test builds before it runs the tests.
  normaprofil_add_test(win32_installer
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/win32_installer_xvfb_test.sh ${NORMAPROFIL_WINE} ${NORMAPROFIL_WINESERVER}
            ${NORMAPROFIL_WINEBOOT} ${CMAKE_BINARY_DIR}/normaprofil-${PROJECT_VERSION}-win64.exe ${NORMAPROFIL_LINUX_CLI}
            ${PROJECT_SOURCE_DIR}/tests/data/airfoils/leading-edge/goe257.dat
            ${CMAKE_CURRENT_BINARY_DIR}/win32_installer
    SKIP_RETURN_CODE 77
    COST 40)
endif()
