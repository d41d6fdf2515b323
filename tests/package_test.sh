#!/usr/bin/env bash
# Checks the Debian package that `cmake --build BUILD --target package` made:
# its control fields and files, the packaged converter on a real listing,
# the manual pages, the compressed changelog, and lintian.
set -uo pipefail
build=${1:?usage: package_test.sh BUILD_DIR}
source_dir=$(cd "$(dirname "$0")/.." && pwd)

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb="$build/normaprofil_${version}_amd64.deb"
[ -n "$version" ] && [ -f "$deb" ] || { echo "FAIL: no package $deb"; exit 1; }

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg -x "$deb" "$unpacked" || { echo "FAIL: dpkg -x"; exit 1; }

# Control fields.
[ "$(dpkg-deb -f "$deb" Package)" = normaprofil ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in qt6-translations-l10n 'libqt6widgets6 (>=' 'libc6 (>='; do
  [[ "$depends" == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done

# Files, with their modes.
while read -r mode path; do
  [ -f "$unpacked/$path" ] || { fail "missing /$path"; continue; }
  actual=$(stat -c %a "$unpacked/$path")
  [ "$actual" = "$mode" ] || fail "/$path has mode $actual, not $mode"
done <<'LIST'
755 usr/bin/normaprofil
755 usr/bin/normaprofil-cli
644 usr/share/applications/normaprofil.desktop
644 usr/share/icons/hicolor/32x32/apps/normaprofil.png
644 usr/share/man/man1/normaprofil.1.gz
644 usr/share/man/man1/normaprofil-cli.1.gz
644 usr/share/doc/normaprofil/copyright
644 usr/share/doc/normaprofil/changelog.gz
LIST
owners=$(dpkg-deb --fsys-tarfile "$deb" | tar -tv | awk '{print $2}' | sort -u)
[ "$owners" = root/root ] || fail "files owned by $owners"
desktop="$unpacked/usr/share/applications/normaprofil.desktop"
grep -qx 'Exec=normaprofil %f' "$desktop" || fail "desktop entry does not start normaprofil %f"
grep -qx 'MimeType=text/plain;' "$desktop" || fail "desktop entry not listed for text files"
file -b "$unpacked/usr/share/icons/hicolor/32x32/apps/normaprofil.png" | grep -q '32 x 32' || fail "icon is not 32 x 32"
for program in normaprofil normaprofil-cli; do
  file -b "$unpacked/usr/bin/$program" | grep -q ', stripped' || fail "$program is not stripped"
  missing=$(ldd "$unpacked/usr/bin/$program" | grep 'not found')
  [ -z "$missing" ] || fail "$program lacks libraries: $missing"
done

# The packaged converter on a real listing gives the expected bytes.
listing="$source_dir/tests/data/airfoils/leading-edge/goe257.dat"
out="$unpacked/goe257.out"
LC_ALL=C "$unpacked/usr/bin/normaprofil-cli" "$listing" >"$out" 2>"$unpacked/goe257.err"
code=$?
[ "$code" -eq 0 ] || fail "packaged converter exited with $code: $(cat "$unpacked/goe257.err")"
cmp -s "$out" "$source_dir/tests/data/cli/goe257.out" || fail "packaged converter's output differs from tests/data/cli/goe257.out"
grep -q "s'est bien d" "$unpacked/goe257.err" || fail "packaged converter did not report success"
[ "$("$unpacked/usr/bin/normaprofil-cli" --version)" = "normaprofil $version" ] || fail "converter's --version"

# The packaged window, started with the listing, saves the same bytes.
"$source_dir/tests/app_start_file_xvfb_test.sh" "$unpacked/usr/bin/normaprofil" "$unpacked/usr/bin/normaprofil-cli" \
  "$listing" >"$unpacked/window.log" 2>&1 || fail "packaged window: $(cat "$unpacked/window.log")"

# Manual pages: they format without a warning, and hold the usual sections.
for page in normaprofil normaprofil-cli; do
  gz="$unpacked/usr/share/man/man1/$page.1.gz"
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
done

# Changelog: gzip -9n of the source (no name, no time stamp), and its latest
# entry is this version.
changelog="$unpacked/usr/share/doc/normaprofil/changelog.gz"
gzip -9n -c "$source_dir/packaging/changelog" | cmp -s - "$changelog" || fail "changelog.gz is not gzip -9n of packaging/changelog"
head -n 1 "$source_dir/packaging/changelog" | grep -q "^normaprofil ($version) " || fail "changelog's latest entry is not $version"
head -n 1 "$unpacked/usr/share/doc/normaprofil/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "copyright file is not in the machine-readable format"

# lintian: no error. Its warnings are shown.
if command -v lintian >/dev/null; then
  report=$(lintian --tag-display-limit 0 "$deb" 2>"$unpacked/lintian.err")
  code=$?
  [ -n "$report" ] && echo "$report"
  errors=$(grep '^E:' <<<"$report")
  [ -z "$errors" ] || fail "lintian reports errors"
  # 1 is the status for errors found, anything else above 0 a failed run.
  [ "$code" -le 1 ] || fail "lintian failed ($code): $(grep -v 'root privileges' "$unpacked/lintian.err")"
else
  fail "lintian is missing"
fi

if [ "$failures" -ne 0 ]; then
  echo "FAIL: $failures check(s) of $deb"
  exit 1
fi
echo "PASS: $deb"
