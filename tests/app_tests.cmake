# Window tests with Qt Test, without a display (offscreen platform), one
# test of the real program under a virtual X server, and one of its start
# where no display can be had.
find_package(Qt6 6.4 REQUIRED COMPONENTS Test)

# The window's cases are one process, the longest of these tests.
set(app_form1_test_cost 30)
foreach(module memo_text error_report form1 open_file preview busy_cursor template_dialog)
  normaprofil_add_test(app_${module}_test QT
    SOURCES app_${module}_test.cpp
    LIBRARIES normaprofil_window
    DEFINITIONS NORMAPROFIL_AIRFOILS_DIR="${CMAKE_SOURCE_DIR}/tests/data/airfoils"
    ENVIRONMENT QT_QPA_PLATFORM=offscreen
    COST "${app_${module}_test_cost}")
endforeach()
# Under an English locale, as the translations must not follow it.
normaprofil_add_test(app_french_translation_test QT
  SOURCES app_french_translation_test.cpp
  LIBRARIES normaprofil_window
  DEFINITIONS NORMAPROFIL_AIRFOILS_DIR="${CMAKE_SOURCE_DIR}/tests/data/airfoils"
  ENVIRONMENT QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 LANG=C.UTF-8 LANGUAGE=)

normaprofil_add_test(app_window_xvfb_test
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/app_window_xvfb_test.sh $<TARGET_FILE:normaprofil>
  TIMEOUT 120)

normaprofil_add_test(app_no_display_test
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/app_no_display_test.sh $<TARGET_FILE:normaprofil>
  TIMEOUT 120)

# Started with a file under an English locale: French dialogs, and the saved
# result is what the converter makes of that file.
if(TARGET normaprofil-cli)
  normaprofil_add_test(app_start_file_xvfb_test
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/app_start_file_xvfb_test.sh $<TARGET_FILE:normaprofil>
      $<TARGET_FILE:normaprofil-cli> ${CMAKE_SOURCE_DIR}/tests/data/airfoils/leading-edge/goe257.dat
    TIMEOUT 120)
endif()

# The SVG drawing of the transformation library, read back by Qt's XML reader.
normaprofil_add_test(profile_svg_test QT
  SOURCES profile_svg_test.cpp
  LIBRARIES normaprofil_transform Qt6::Core
  DEFINITIONS NORMAPROFIL_AIRFOILS_DIR="${CMAKE_SOURCE_DIR}/tests/data/airfoils"
  TIMEOUT 120)
