# The Win32 window's benchmark, under Wine on a virtual X screen with a Wine
# prefix of its own: cmake --build --preset windows --target win32_rib_dialog_bench_run
add_executable(win32_rib_dialog_bench WIN32 win32_rib_dialog_bench.cpp ${PROJECT_SOURCE_DIR}/win32/normaprofil.rc)
target_link_libraries(win32_rib_dialog_bench PRIVATE normaprofil_win32 normaprofil_allocator)
target_link_options(win32_rib_dialog_bench PRIVATE -mconsole)
normaprofil_warnings(win32_rib_dialog_bench)
add_custom_target(win32_rib_dialog_bench_run
  COMMAND ${PROJECT_SOURCE_DIR}/tests/win32/win32_window_xvfb_test.sh ${NORMAPROFIL_WINE} ${NORMAPROFIL_WINESERVER}
          ${NORMAPROFIL_WINEBOOT} ${PROJECT_BINARY_DIR}/tests/win32/wine-template
          $<TARGET_FILE:win32_rib_dialog_bench>
  DEPENDS win32_rib_dialog_bench
  USES_TERMINAL)
