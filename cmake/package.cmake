# The Debian package: cmake --build --preset default --target package makes
# normaprofil_<version>_amd64.deb in the build folder. On Windows the same
# target makes the installer and the portable ZIP (cmake/windows_installer.cmake).
set(CPACK_PACKAGE_NAME normaprofil)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Seed 99262042 maintainers <maintainers@users.noreply.c-seed-99262042.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "normalise airfoil coordinate listings")
set(CPACK_PACKAGE_DESCRIPTION
  "Normaprofil turns an airfoil coordinate listing, as downloaded from the
usual databases, into a normalised coordinate file: the profile name, then
one point per line with five decimals, the upper surface from the trailing
edge to the leading edge and back along the lower surface, beginning and
ending with the point 1.00000 0.00000. Listings may start at the trailing
edge or at the leading edge, use decimal points or commas, and carry messy
spacing and blank lines.

The package holds the window program normaprofil, in French, and the
command-line converter normaprofil-cli, which transforms whole folders of
listings in the same way.")
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/windows_installer.cmake)
else()
  set(CPACK_GENERATOR DEB)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link, found by dpkg-shlibdeps, and what they
# load at run time: Qt's French texts and its display plugins.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
