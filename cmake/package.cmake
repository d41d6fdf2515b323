# The Debian packages: cmake --build --preset default --target package makes,
# in the build folder, normaprofil-cli_<version>_amd64.deb (the converter and
# its manual page, which need only the C++ run time) and
# normaprofil_<version>_amd64.deb (the window, its desktop entry and icon,
# depending on normaprofil-cli), one for each install component.
# On Windows the same target makes the installer and the portable ZIP
# (cmake/windows_installer.cmake).
set(CPACK_PACKAGE_NAME normaprofil)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Seed 99262042 maintainers <maintainers@users.noreply.c-seed-99262042.example>")
# Each package's summary is the first line of its own description: an empty
# common summary keeps CPack from putting the same line before both.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(normaprofil_package_about
  "Normaprofil turns an airfoil coordinate listing, as downloaded from the
usual databases, into a normalised coordinate file: the profile name, then
one point per line with five decimals, the upper surface from the trailing
edge to the leading edge and back along the lower surface, beginning and
ending with the point 1.00000 0.00000. Listings may start at the trailing
edge or at the leading edge, use decimal points or commas, and carry messy
spacing and blank lines.")
set(CPACK_DEBIAN_CLI_DESCRIPTION
  "normalise airfoil coordinate listings from the command line
${normaprofil_package_about}

This package holds the command-line converter normaprofil-cli, which
transforms single listings or whole folders of them.")
set(CPACK_DEBIAN_WINDOW_DESCRIPTION
  "normalise airfoil coordinate listings in a window
${normaprofil_package_about}

This package holds the window program normaprofil, in French, with its
desktop entry; the converter normaprofil-cli comes with it.")

# One package per component, on Debian only: other generators take every
# component as it comes.
if(NOT WIN32)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL cli window)
endif()
set(CPACK_DEBIAN_CLI_PACKAGE_NAME normaprofil-cli)
set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME normaprofil)
set(CPACK_DEBIAN_PACKAGE_SOURCE normaprofil)
if(WIN32)
  # One installer with every program, as the ZIP beside it.
  set(CPACK_MONOLITHIC_INSTALL ON)
  include(${CMAKE_CURRENT_LIST_DIR}/windows_installer.cmake)
else()
  set(CPACK_GENERATOR DEB)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link, found by dpkg-shlibdeps; the window also
# needs what it loads at run time, Qt's French texts and its display plugins,
# and the converter of its own version.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_WINDOW_PACKAGE_DEPENDS "qt6-translations-l10n, qt6-qpa-plugins")
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
cpack_add_component(cli DISPLAY_NAME "normaprofil-cli")
cpack_add_component(window DISPLAY_NAME "normaprofil" DEPENDS cli)
