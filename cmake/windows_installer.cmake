# The Windows installer (NSIS, Debian's nsis) and the portable ZIP beside it:
# cmake --build --preset windows --target package makes
# normaprofil-<version>-win64.exe and normaprofil-<version>-win64.zip. The
# installer puts normaprofil.exe and normaprofil-cli.exe in
# Program Files\Normaprofil, a Start-menu entry and an uninstaller, and offers
# the window in "Open with" for .dat and .txt files without taking over the
# user's default program.
set(CPACK_GENERATOR NSIS ZIP)
# The commands below reach NSIS as they are written here.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_FILE_NAME "normaprofil-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_VENDOR Normaprofil)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Normaprofil)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Normaprofil)
set(CPACK_NSIS_PACKAGE_NAME Normaprofil)
set(CPACK_NSIS_DISPLAY_NAME Normaprofil)
# A 64-bit installer into the 64-bit Program Files.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/win32/icon/normaprofil.ico")
set(CPACK_NSIS_MUI_UNIICON "${PROJECT_SOURCE_DIR}/win32/icon/normaprofil.ico")
set(CPACK_NSIS_INSTALLED_ICON_NAME normaprofil.exe)
# The Start-menu entry "Normaprofil" for the window, which lies at the top of
# the installation folder.
set(CPACK_PACKAGE_EXECUTABLES normaprofil Normaprofil)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)

# "Open with": a ProgID of the program's own, listed under each extension's
# OpenWithProgids, which offers it without changing the default program.
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS [=[
  WriteRegStr SHCTX "Software\Classes\Normaprofil.Listing" "" "Listing de profil"
  WriteRegStr SHCTX "Software\Classes\Normaprofil.Listing\DefaultIcon" "" "$INSTDIR\normaprofil.exe,0"
  WriteRegStr SHCTX "Software\Classes\Normaprofil.Listing\shell\open\command" "" '"$INSTDIR\normaprofil.exe" "%1"'
  WriteRegStr SHCTX "Software\Classes\Applications\normaprofil.exe" "FriendlyAppName" "Normaprofil"
  WriteRegStr SHCTX "Software\Classes\Applications\normaprofil.exe\SupportedTypes" ".dat" ""
  WriteRegStr SHCTX "Software\Classes\Applications\normaprofil.exe\SupportedTypes" ".txt" ""
  WriteRegStr SHCTX "Software\Classes\Applications\normaprofil.exe\shell\open\command" "" '"$INSTDIR\normaprofil.exe" "%1"'
  WriteRegStr SHCTX "Software\Classes\.dat\OpenWithProgids" "Normaprofil.Listing" ""
  WriteRegStr SHCTX "Software\Classes\.txt\OpenWithProgids" "Normaprofil.Listing" ""
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
]=])
# Each extension's key goes only when nothing else is left in it.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS [=[
  DeleteRegValue SHCTX "Software\Classes\.dat\OpenWithProgids" "Normaprofil.Listing"
  DeleteRegKey /ifnosubkeys /ifnovalues SHCTX "Software\Classes\.dat\OpenWithProgids"
  DeleteRegKey /ifnosubkeys /ifnovalues SHCTX "Software\Classes\.dat"
  DeleteRegValue SHCTX "Software\Classes\.txt\OpenWithProgids" "Normaprofil.Listing"
  DeleteRegKey /ifnosubkeys /ifnovalues SHCTX "Software\Classes\.txt\OpenWithProgids"
  DeleteRegKey /ifnosubkeys /ifnovalues SHCTX "Software\Classes\.txt"
  DeleteRegKey SHCTX "Software\Classes\Normaprofil.Listing"
  DeleteRegKey SHCTX "Software\Classes\Applications\normaprofil.exe"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
]=])
# Run after the uninstaller has removed its own key under the vendor's: the
# vendor's key is the program's too.
set(CPACK_NSIS_DELETE_ICONS_EXTRA [=[
  DeleteRegKey /ifnosubkeys /ifnovalues SHCTX "Software\Normaprofil"
]=])
