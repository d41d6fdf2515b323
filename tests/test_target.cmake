# normaprofil_add_test(NAME
#   [SOURCES file...]          builds the test program NAME from these files,
#                              with the project's warnings; without SOURCES
#                              the test is COMMAND alone (a script)
#   [LIBRARIES target...]      linked to the program
#   [DEFINITIONS NAME=VALUE...]
#   [QT]                       a Qt Test program (moc, Qt6::Test): one test
#   [WIN32] [LINK_OPTIONS option...] [DEPENDS target...]
#   [COMMAND command arg...]   the test runs this instead of the program
#   [ENVIRONMENT VAR=VALUE...] [SKIP_RETURN_CODE code]
#   [TIMEOUT seconds]          NORMAPROFIL_TEST_TIMEOUT by default
#   [DISCOVERY_TIMEOUT seconds]
#   [COST seconds]             about how long the test takes, so that a
#                              parallel run starts the long ones first even
#                              before ctest has timed them
#   [RUN_SERIAL]               runs with no other test beside it
#   [RESOURCE_LOCK name...])   never runs beside another test that locks
#                              one of these names (a Wine prefix, an X
#                              display, the clipboard)
# A GoogleTest program without COMMAND links GTest::gtest_main, and each of
# its tests becomes a test of its own, with the same properties. A test
# program is compiled at -O1 in the optimised builds: it compiles in half the
# time, and the code under test keeps its libraries' optimisation.
function(normaprofil_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "QT;WIN32;RUN_SERIAL" "TIMEOUT;DISCOVERY_TIMEOUT;SKIP_RETURN_CODE;COST"
    "SOURCES;LIBRARIES;DEFINITIONS;LINK_OPTIONS;DEPENDS;COMMAND;ENVIRONMENT;RESOURCE_LOCK")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "normaprofil_add_test(${name}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_SOURCES AND NOT arg_COMMAND)
    message(FATAL_ERROR "normaprofil_add_test(${name}): neither SOURCES nor COMMAND")
  endif()
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT ${NORMAPROFIL_TEST_TIMEOUT})
  endif()
  if(NOT arg_DISCOVERY_TIMEOUT)
    set(arg_DISCOVERY_TIMEOUT 30)
  endif()

  set(properties TIMEOUT ${arg_TIMEOUT})
  if(arg_RUN_SERIAL)
    list(APPEND properties RUN_SERIAL ON)
  endif()
  if(arg_SKIP_RETURN_CODE)
    list(APPEND properties SKIP_RETURN_CODE ${arg_SKIP_RETURN_CODE})
  endif()
  if(arg_COST)
    list(APPEND properties COST ${arg_COST})
  endif()

  if(arg_SOURCES)
    if(arg_WIN32)
      add_executable(${name} WIN32 ${arg_SOURCES})
    else()
      add_executable(${name} ${arg_SOURCES})
    endif()
    set(libraries ${arg_LIBRARIES})
    if(arg_QT)
      set_target_properties(${name} PROPERTIES AUTOMOC ON)
      target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
      list(APPEND libraries Qt6::Test)
    elseif(NOT arg_COMMAND)
      list(APPEND libraries GTest::gtest_main)
    endif()
    target_link_libraries(${name} PRIVATE ${libraries})
    # The shared helpers, as "support/NAME.h".
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE ${arg_DEFINITIONS})
    target_link_options(${name} PRIVATE ${arg_LINK_OPTIONS})
    target_compile_options(${name} PRIVATE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-O1>)
    normaprofil_warnings(${name})
    if(arg_DEPENDS)
      add_dependencies(${name} ${arg_DEPENDS})
    endif()
  endif()

  if(arg_SOURCES AND NOT arg_QT AND NOT arg_COMMAND)
    # The discovered tests' properties are written out one word each: a
    # property with a list value would split.
    foreach(list_property RESOURCE_LOCK ENVIRONMENT)
      list(LENGTH arg_${list_property} count)
      if(count GREATER 1)
        message(FATAL_ERROR "normaprofil_add_test(${name}): one ${list_property} value for a GoogleTest program")
      endif()
      if(count EQUAL 1)
        list(APPEND properties ${list_property} ${arg_${list_property}})
      endif()
    endforeach()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT ${arg_DISCOVERY_TIMEOUT} PROPERTIES ${properties})
  else()
    if(arg_COMMAND)
      add_test(NAME ${name} COMMAND ${arg_COMMAND})
    else()
      add_test(NAME ${name} COMMAND ${name})
    endif()
    set_tests_properties(${name} PROPERTIES ${properties})
    if(arg_ENVIRONMENT)
      set_tests_properties(${name} PROPERTIES ENVIRONMENT "${arg_ENVIRONMENT}")
    endif()
    if(arg_RESOURCE_LOCK)
      set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${arg_RESOURCE_LOCK}")
    endif()
  endif()
endfunction()
