#!/usr/bin/env bash
# Checks the two Debian packages that `cmake --build BUILD --target package`
# made, normaprofil-cli (the converter) and normaprofil (the window): their
# control fields and exact files, Debian's hardening of the programs, the
# packaged programs on a real listing, the manual pages, the compressed
# changelog, and lintian. One line a package: "PASS: DEB" or
# "FAIL: N check(s) of DEB".
set -uo pipefail
build=${1:?usage: package_test.sh BUILD_DIR}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "FAIL: no project version in $build/CMakeCache.txt"; exit 1; }
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The package's files, with their modes, exactly.
check_files() {  # DEB DIR, then "MODE PATH" lines on standard input
  local deb=$1 dir=$2 mode path actual expected
  expected=$(cat)
  while read -r mode path; do
    [ -f "$dir/$path" ] || { fail "missing /$path"; continue; }
    actual=$(stat -c %a "$dir/$path")
    [ "$actual" = "$mode" ] || fail "/$path has mode $actual, not $mode"
  done <<<"$expected"
  actual=$(cd "$dir" && find . -type f | sed 's|^\./||' | sort)
  [ "$actual" = "$(awk '{print $2}' <<<"$expected" | sort)" ] || fail "files other than the expected ones: $actual"
  local owners
  owners=$(dpkg-deb --fsys-tarfile "$deb" | tar -tv | awk '{print $2}' | sort -u)
  [ "$owners" = root/root ] || fail "files owned by $owners"
}

# A packaged program: stripped, its libraries found, and built hardened:
# position-independent, read-only relocations bound at start, the stack
# protector. (_FORTIFY_SOURCE leaves no mark in these programs: none of their
# calls has a buffer of a size known when compiling. check_fortified looks at
# the build instead.)
check_program() {  # FILE
  local program=$1 name
  name=$(basename "$program")
  file -b "$program" | grep -q ', stripped' || fail "$name is not stripped"
  local missing
  missing=$(ldd "$program" | grep 'not found')
  [ -z "$missing" ] || fail "$name lacks libraries: $missing"
  readelf -h "$program" | grep -q 'Type:.*DYN' || fail "$name is not position-independent"
  readelf -lW "$program" | grep -q GNU_RELRO || fail "$name has no RELRO segment"
  readelf -dW "$program" | grep -q 'FLAGS.*BIND_NOW' || fail "$name is not linked with BIND_NOW"
  local symbols
  symbols=$(readelf --dyn-syms -W "$program")
  grep -q '__stack_chk_fail' <<<"$symbols" || fail "$name has no stack protector"
}

# Every source of the programs was compiled with _FORTIFY_SOURCE.
check_fortified() {
  local commands=$build/compile_commands.json unfortified
  [ -f "$commands" ] || { fail "no $commands to check _FORTIFY_SOURCE in"; return; }
  unfortified=$(grep '"command": ' "$commands" | grep -v -e '-D_FORTIFY_SOURCE=[23] ' |
    grep -o '"file": "[^"]*"\|-c [^ "]*' | grep -v '/\(tests\|bench\|fuzz\)/')
  [ -z "$unfortified" ] || fail "compiled without _FORTIFY_SOURCE: $unfortified"
}

# Manual page: it formats without a warning, and holds the usual sections.
check_manual_page() {  # GZ
  local gz=$1 page warnings section
  page=$(basename "$gz" .1.gz)
  warnings=$(zcat "$gz" | LC_ALL=C.UTF-8 groff -man -ww -z 2>&1)
  [ -z "$warnings" ] || fail "$page.1 (groff): $warnings"
  if command -v man >/dev/null; then
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page.1 (man): $warnings"
  fi
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS 'EXIT STATUS' FILES EXAMPLES; do
    zcat "$gz" | grep -qx "\.SH \"\?$section\"\?" || fail "$page.1 has no $section section"
  done
  zcat "$gz" | grep -q "^\.TH .* \"normaprofil $version\"" || fail "$page.1 does not name version $version"
}

# The changelog is gzip -9n of the source (no name, no time stamp), and its
# latest entry is this version; the copyright file is machine-readable.
check_documents() {  # DIR PACKAGE
  local doc=$1/usr/share/doc/$2
  gzip -9n -c "$source_dir/packaging/changelog" | cmp -s - "$doc/changelog.gz" ||
    fail "changelog.gz is not gzip -9n of packaging/changelog"
  head -n 1 "$source_dir/packaging/changelog" | grep -q "^normaprofil ($version) " ||
    fail "changelog's latest entry is not $version"
  head -n 1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "copyright file is not in the machine-readable format"
}

# lintian, pedantic and with its informational tags: no error and no
# hardening tag. Its other findings are shown.
check_lintian() {  # DEB
  local deb=$1 report code
  command -v lintian >/dev/null || { fail "lintian is missing"; return; }
  report=$(lintian -I --pedantic --tag-display-limit 0 "$deb" 2>"$unpacked/lintian.err")
  code=$?
  [ -n "$report" ] && echo "$report"
  ! grep -q '^E:' <<<"$report" || fail "lintian reports errors"
  ! grep -q ' hardening-' <<<"$report" || fail "lintian reports missing hardening"
  # 1 is the status for errors found, anything else above 0 a failed run.
  [ "$code" -le 1 ] || fail "lintian failed ($code): $(grep -v 'root privileges' "$unpacked/lintian.err")"
}

# Ends one package's checks with its line.
finish() {  # DEB
  if [ "$failures" -ne 0 ]; then
    echo "FAIL: $failures check(s) of $1"
    status=1
  else
    echo "PASS: $1"
  fi
  failures=0
}

status=0
check_fortified
listing="$source_dir/tests/data/airfoils/leading-edge/goe257.dat"

# normaprofil-cli: the converter alone, on the C++ run time alone.
cli_deb="$build/normaprofil-cli_${version}_amd64.deb"
cli="$unpacked/cli"
if [ -f "$cli_deb" ] && dpkg -x "$cli_deb" "$cli"; then
  [ "$(dpkg-deb -f "$cli_deb" Package)" = normaprofil-cli ] || fail "package name"
  [ "$(dpkg-deb -f "$cli_deb" Version)" = "$version" ] || fail "version"
  [ "$(dpkg-deb -f "$cli_deb" Source)" = normaprofil ] || fail "source package"
  depends=$(dpkg-deb -f "$cli_deb" Depends)
  [[ "$depends" == *'libc6 (>='* && "$depends" == *'libstdc++6 (>='* ]] || fail "Depends lacks the C++ run time: $depends"
  others=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' | grep -vx 'libc6\|libstdc++6\|libgcc-s1')
  [ -z "$others" ] || fail "Depends holds more than the C++ run time: $depends"
  check_files "$cli_deb" "$cli" <<'LIST'
755 usr/bin/normaprofil-cli
644 usr/share/man/man1/normaprofil-cli.1.gz
644 usr/share/doc/normaprofil-cli/copyright
644 usr/share/doc/normaprofil-cli/changelog.gz
LIST
  check_program "$cli/usr/bin/normaprofil-cli"
  # The packaged converter on a real listing gives the expected bytes.
  LC_ALL=C "$cli/usr/bin/normaprofil-cli" "$listing" >"$unpacked/goe257.out" 2>"$unpacked/goe257.err"
  code=$?
  [ "$code" -eq 0 ] || fail "packaged converter exited with $code: $(cat "$unpacked/goe257.err")"
  cmp -s "$unpacked/goe257.out" "$source_dir/tests/data/cli/goe257.out" ||
    fail "packaged converter's output differs from tests/data/cli/goe257.out"
  grep -q "s'est bien d" "$unpacked/goe257.err" || fail "packaged converter did not report success"
  [ "$("$cli/usr/bin/normaprofil-cli" --version)" = "normaprofil $version" ] || fail "converter's --version"
  check_manual_page "$cli/usr/share/man/man1/normaprofil-cli.1.gz"
  check_documents "$cli" normaprofil-cli
  check_lintian "$cli_deb"
else
  fail "no package $cli_deb, or dpkg -x failed"
fi
finish "$cli_deb"

# normaprofil: the window, on Qt, and the converter of the same version.
window_deb="$build/normaprofil_${version}_amd64.deb"
window="$unpacked/window"
if [ -f "$window_deb" ] && dpkg -x "$window_deb" "$window"; then
  [ "$(dpkg-deb -f "$window_deb" Package)" = normaprofil ] || fail "package name"
  [ "$(dpkg-deb -f "$window_deb" Version)" = "$version" ] || fail "version"
  depends=$(dpkg-deb -f "$window_deb" Depends)
  for needed in "normaprofil-cli (= $version)" qt6-translations-l10n qt6-qpa-plugins 'libqt6widgets6 (>=' 'libc6 (>='; do
    [[ "$depends" == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
  done
  check_files "$window_deb" "$window" <<'LIST'
755 usr/bin/normaprofil
644 usr/share/applications/normaprofil.desktop
644 usr/share/icons/hicolor/32x32/apps/normaprofil.png
644 usr/share/man/man1/normaprofil.1.gz
644 usr/share/doc/normaprofil/copyright
644 usr/share/doc/normaprofil/changelog.gz
LIST
  check_program "$window/usr/bin/normaprofil"
  desktop="$window/usr/share/applications/normaprofil.desktop"
  grep -qx 'Exec=normaprofil %f' "$desktop" || fail "desktop entry does not start normaprofil %f"
  grep -qx 'MimeType=text/plain;' "$desktop" || fail "desktop entry not listed for text files"
  file -b "$window/usr/share/icons/hicolor/32x32/apps/normaprofil.png" | grep -q '32 x 32' || fail "icon is not 32 x 32"
  # The packaged window, started with the listing, saves what the packaged
  # converter makes of it.
  if [ -x "$cli/usr/bin/normaprofil-cli" ]; then
    "$source_dir/tests/app/app_start_file_xvfb_test.sh" "$window/usr/bin/normaprofil" "$cli/usr/bin/normaprofil-cli" \
      "$listing" >"$unpacked/window.log" 2>&1 || fail "packaged window: $(cat "$unpacked/window.log")"
  else
    fail "no packaged converter to compare the window's save with"
  fi
  check_manual_page "$window/usr/share/man/man1/normaprofil.1.gz"
  check_documents "$window" normaprofil
  check_lintian "$window_deb"
else
  fail "no package $window_deb, or dpkg -x failed"
fi
finish "$window_deb"

exit $status
