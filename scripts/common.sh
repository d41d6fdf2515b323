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

# The package manager's locks: dpkg's, and apt's for its lists and its
# archives. Automatic updates hold them for minutes after a desktop boots.
NORMAPROFIL_PACKAGE_LOCKS=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock
  /var/cache/apt/archives/lock)

# package_lock_held: prints the first of those locks that a process holds
# (by fcntl, as dpkg and apt take them, or by flock), as the kernel lists
# them in /proc/locks; status 1 when none is held.
package_lock_held() {
  [ -r /proc/locks ] || return 1
  local lock id major minor inode
  for lock in "${NORMAPROFIL_PACKAGE_LOCKS[@]}"; do
    id=$(stat -L -c '%Hd %Ld %i' "$lock" 2>/dev/null) || continue
    read -r major minor inode <<<"$id"
    # /proc/locks names a file by its device (major:minor in hexadecimal) and inode.
    id=$(printf '%02x:%02x:%s' "$major" "$minor" "$inode")
    if grep -qF " $id " /proc/locks; then
      echo "$lock"
      return 0
    fi
  done
  return 1
}

# wait_for_package_manager: while another program holds the package
# manager, waits for it, saying so, at most NORMAPROFIL_PACKAGE_WAIT seconds
# (10 minutes by default); if it is still held then, says what to do, in
# French and in English, and returns 1.
wait_for_package_manager() {
  local bound=${NORMAPROFIL_PACKAGE_WAIT:-600} start=$SECONDS lock said=
  while lock=$(package_lock_held); do
    if [ -z "$said" ]; then
      echo "Le gestionnaire de paquets est occupé ($lock), sans doute par les mises à jour automatiques : attente, $((bound / 60)) min au plus." >&2
      echo "The package manager is busy ($lock), most likely with automatic updates: waiting, at most $((bound / 60)) min." >&2
      said=1
    fi
    if ((SECONDS - start >= bound)); then
      echo "Le gestionnaire de paquets est toujours occupé : attendez la fin des mises à jour (ou arrêtez-les : sudo systemctl stop unattended-upgrades packagekit), puis relancez $0." >&2
      echo "The package manager is still busy: wait for the updates to end (or stop them: sudo systemctl stop unattended-upgrades packagekit), then run $0 again." >&2
      return 1
    fi
    sleep 2
  done
  [ -n "$said" ] && echo "Le gestionnaire de paquets est libre. / The package manager is free." >&2
  return 0
}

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
  wait_for_package_manager || return 1
  echo "Installation de : $missing"
  # A lock taken again between the wait and the install is waited for by
  # apt itself (dpkg's lock; its lists' lock by the wait above alone).
  local apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="${NORMAPROFIL_PACKAGE_WAIT:-600}")
  # shellcheck disable=SC2086
  "${apt[@]}" update -qq && "${apt[@]}" install -y -qq --no-install-recommends $missing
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
