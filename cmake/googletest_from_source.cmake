# Builds GoogleTest from its source tree (Debian's googletest package puts it
# in /usr/src/googletest) with the project's compiler, for builds where no
# GoogleTest library for the target is installed. The tree defines the same
# GTest::gtest and GTest::gtest_main targets as find_package(GTest).
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${NORMAPROFIL_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
if(NOT TARGET GTest::gtest_main)
  message(FATAL_ERROR "${NORMAPROFIL_GTEST_SOURCE} does not define GTest::gtest_main")
endif()
