# Debian's hardening for the programs and what they link: the flags that
# dpkg-buildflags gives with every hardening feature on (stack protector,
# _FORTIFY_SOURCE, RELRO and BIND_NOW), and position-independent executables.
# The optimisation, debug and path-mapping flags among them are left out: those
# stay the build type's. On in the default preset, which makes the package.
option(NORMAPROFIL_HARDENING "Build with Debian's hardening flags (from dpkg-buildflags)" OFF)

if(NORMAPROFIL_HARDENING)
  find_program(NORMAPROFIL_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
  set(normaprofil_hardening_compile)
  set(normaprofil_hardening_link)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${NORMAPROFIL_DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(g|O.*|ffile-prefix-map=.*|fdebug-prefix-map=.*)$")
    if(kind STREQUAL LDFLAGS)
      list(APPEND normaprofil_hardening_link ${flags})
    else()
      list(APPEND normaprofil_hardening_compile ${flags})
    endif()
  endforeach()
  message(STATUS "Hardening: ${normaprofil_hardening_compile}; linking: ${normaprofil_hardening_link}")
  add_compile_options(${normaprofil_hardening_compile})
  add_link_options(${normaprofil_hardening_link})

  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()
