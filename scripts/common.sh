# Shared by ./run and ./test: installs the Debian packages the build needs
# (only those missing) and builds a preset. Source it; do not run it.

NORMAPROFIL_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev
  libgtest-dev libbenchmark-dev
  fonts-liberation
  xvfb xauth xdotool x11-utils
  locales time  # localedef sources for the converter's tests; /usr/bin/time for its benchmark
  fusefat dosfstools  # a FAT folder through FUSE, for the tests of names that FAT takes for one another
  procps  # pgrep, with which ./test stops the step it runs in the background
  clang libclang-rt-14-dev clang-format
  qt6-translations-l10n  # Qt's French texts, which the window loads
  dpkg-dev file lintian groff-base man-db  # the Debian package: dependencies, ELF detection, its checks
  python3-ezdxf qpdf poppler-utils  # independent readers of the templates' DXF and PDF files in the tests
  libboost-dev libtomlplusplus-dev  # Boost.Geometry and toml++, header-only, for the rib sets and their wing file
  python3-shapely  # the independent reference of the ribs' inward offsets in the tests
  librecad  # a CAD program that draws the templates' DXF files in the tests
  linuxcnc-uspace  # LinuxCNC's G-code interpreter rs274, which reads the foam cores' files back in the tests
)

# The Windows build of the library, the file layer, the converter and the
# window, its installer, and Wine to run their tests; only ./test needs them.
NORMAPROFIL_WINDOWS_PACKAGES=(
  g++-mingw-w64-x86-64-posix mingw-w64-tools googletest
  wine wine64
  nsis  # the installer
  fonts-wine xclip  # the window under Wine: its dialog fonts; the X clipboard for the paste test
)

missing_packages() {
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || echo "$pkg"
  done
}

ensure_packages() {
  local missing
  missing=$(missing_packages "$@" | tr '\n' ' ')
  missing=${missing% }
  [ -z "$missing" ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Il manque des paquets ($missing) et sudo n'est pas disponible." >&2; return 1; }
    sudo=(sudo)
  fi
  echo "Installation de : $missing"
  # shellcheck disable=SC2086
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

# A build folder made by another compiler than its preset's now names is
# emptied by CMake's first configure, which then fails; the second one builds
# the folder anew.
configure_preset() {
  cmake --preset "$1" >/dev/null 2>&1 || cmake --preset "$1" >/dev/null
}

build_preset() {
  local preset=$1
  configure_preset "$preset" && cmake --build --preset "$preset"
}
