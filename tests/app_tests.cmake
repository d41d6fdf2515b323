# Window tests with Qt Test, without a display (offscreen platform), one
# test of the real program under a virtual X server, and one of its start
# where no display can be had.
find_package(Qt6 6.4 REQUIRED COMPONENTS Test)

foreach(module memo_text error_report form1 french_translation open_file preview busy_cursor template_dialog)
  set(target app_${module}_test)
  add_executable(${target} ${target}.cpp)
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE normaprofil_window Qt6::Test)
  target_compile_definitions(${target} PRIVATE
    NORMAPROFIL_AIRFOILS_DIR="${CMAKE_SOURCE_DIR}/tests/data/airfoils")
  normaprofil_warnings(${target})
  add_test(NAME ${target} COMMAND ${target})
  set_tests_properties(${target} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${NORMAPROFIL_TEST_TIMEOUT})
endforeach()
# Under an English locale, as the translations must not follow it.
set_tests_properties(app_french_translation_test PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANG=C.UTF-8;LANGUAGE=")

add_test(NAME app_window_xvfb_test
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/app_window_xvfb_test.sh $<TARGET_FILE:normaprofil>)
set_tests_properties(app_window_xvfb_test PROPERTIES TIMEOUT 120)

add_test(NAME app_no_display_test
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/app_no_display_test.sh $<TARGET_FILE:normaprofil>)
set_tests_properties(app_no_display_test PROPERTIES TIMEOUT 120)

# Started with a file under an English locale: French dialogs, and the saved
# result is what the converter makes of that file.
if(TARGET normaprofil-cli)
  add_test(NAME app_start_file_xvfb_test
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/app_start_file_xvfb_test.sh $<TARGET_FILE:normaprofil>
      $<TARGET_FILE:normaprofil-cli> ${CMAKE_SOURCE_DIR}/tests/data/airfoils/leading-edge/goe257.dat)
  set_tests_properties(app_start_file_xvfb_test PROPERTIES TIMEOUT 120)
endif()

# The SVG drawing of the transformation library, read back by Qt's XML reader.
add_executable(profile_svg_test profile_svg_test.cpp)
set_target_properties(profile_svg_test PROPERTIES AUTOMOC ON)
target_link_libraries(profile_svg_test PRIVATE normaprofil_transform Qt6::Core Qt6::Test)
target_compile_definitions(profile_svg_test PRIVATE
  NORMAPROFIL_AIRFOILS_DIR="${CMAKE_SOURCE_DIR}/tests/data/airfoils")
normaprofil_warnings(profile_svg_test)
add_test(NAME profile_svg_test COMMAND profile_svg_test)
set_tests_properties(profile_svg_test PROPERTIES TIMEOUT 120)
