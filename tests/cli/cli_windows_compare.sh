#!/usr/bin/env bash
# The Windows converter, run under Wine, against the Linux one: on the same
# inputs, in folders with the same contents, they must give the same standard
# output, standard error and exit status, and leave the same files, byte for
# byte.
#
# Usage: cli_windows_compare.sh WINE WINDOWS_CLI LINUX_CLI AIRFOILS_DIR
# Exits with 77 (skipped) when the Linux converter has not been built.
set -uo pipefail

wine=$1 windows_cli=$2 linux_cli=$3 airfoils=$4

if [ ! -x "$linux_cli" ]; then
  echo "no Linux converter to compare with at $linux_cli: build the default preset first"
  exit 77
fi

# Wine reads the arguments in the locale's character set: UTF-8, as the
# file names on disk and the Linux converter's arguments.
export LC_ALL=C.UTF-8

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cases=0
failures=0

# compare NAME SETUP STDIN ARG...: runs both converters, each in a folder of
# its own that the shell function SETUP has filled, with STDIN as standard
# input, and compares what they printed, returned and left in the folder.
compare() {
  local name=$1 setup=$2 input=$3
  shift 3
  local dir
  dir="$work/$(printf '%03d' "$cases")"
  cases=$((cases + 1))
  local side
  for side in linux windows; do
    mkdir -p "$dir/$side/files"
    (cd "$dir/$side/files" && "$setup") || { echo "FAILED SETUP: $name"; failures=$((failures + 1)); return; }
  done
  local status
  status=0
  (cd "$dir/linux/files" && exec "$linux_cli" "$@") <"$input" >"$dir/linux/out" 2>"$dir/linux/err" || status=$?
  echo "$status" >"$dir/linux/status"
  # A Wine server that is ending as the program starts (it ends 30 s after
  # its last program, which a loaded machine can leave that long) resets
  # the program's connection before the program runs: Wine's failure, not
  # the program's, said by Wine's own line alone. That run is tried again,
  # in a fresh copy of its folder.
  local try
  for try in 1 2 3; do
    status=0
    (cd "$dir/windows/files" && exec "$wine" "$windows_cli" "$@") <"$input" >"$dir/windows/out" \
      2>"$dir/windows/err" || status=$?
    [ -s "$dir/windows/out" ] || ! grep -q '^wine client error:' "$dir/windows/err" ||
      [ "$(wc -l <"$dir/windows/err")" -ne 1 ] && break
    echo "Wine's server went away before $name ran under it: tried again"
    rm -rf "$dir/windows/files" && mkdir -p "$dir/windows/files" && (cd "$dir/windows/files" && "$setup") || break
  done
  echo "$status" >"$dir/windows/status"
  if ! diff -r "$dir/linux" "$dir/windows" >"$dir/differences" 2>&1; then
    failures=$((failures + 1))
    echo "DIFFERENT: $name"
    head -c 3000 "$dir/differences"
    echo
  fi
}

nothing() { :; }
listings() { cp -R "$airfoils" airfoils; }
# A listing with a lone CR after its name and LF CR between two points.
odd_breaks() { printf 'Profil CR\r1 0\n\r0.5 0.0625\n0 0\r\r\n0.5 -0.03125\n\r1 0\n' >breaks.dat; }
accented() { cp "$airfoils/leading-edge/goe257.dat" "profil é.dat"; cp "$airfoils/selig/be6568.dat" "翼型.dat"; mkdir "dossier é"; }
existing_output() { cp "$airfoils/leading-edge/goe257.dat" goe257.dat; printf 'ancien\r\n' >sortie.dat; }
read_only_output() { existing_output; chmod a-w sortie.dat; }
linked_output() { existing_output; ln -s sortie.dat lien.dat; }
folder_output() { existing_output; mkdir dossier; }
# (Not "nul.dat": on Windows that name is the null device.)
strange_inputs() { : >vide.dat; printf 'Profil\r\n1 0\r\n0.5 0.1\0\r\n0 0\r\n' >octet-zero.dat; mkdir dossier; }

# Every real listing, by its path.
while IFS= read -r listing; do
  compare "$listing" listings /dev/null "airfoils/$listing"
done < <(cd "$airfoils" && find . -name '*.dat' | sed 's|^\./||' | sort)

# Standard input and line breaks.
for listing in damaged/tt54.dat selig/be6568.dat leading-edge/goe257.dat; do
  compare "stdin $listing" nothing "$airfoils/$listing" -
done
compare "lone CR and LF CR, by path" odd_breaks /dev/null breaks.dat
printf 'Profil CR\r1 0\n\r0.5 0.0625\n0 0\r\r\n0.5 -0.03125\n\r1 0\n' >"$work/breaks.dat"
compare "lone CR and LF CR, on standard input" nothing "$work/breaks.dat"

# Every listing into one folder; two of them have the same name.
mapfile -t all < <(cd "$airfoils" && find . -name '*.dat' | sed 's|^\./|airfoils/|' | sort)
make_out() { listings; mkdir out; }
compare "-d with every listing" make_out /dev/null -d out "${all[@]}"
compare "-d into a missing folder" listings /dev/null -d absent airfoils/leading-edge/goe257.dat
# Cleaned first: tabs, no-break spaces and notes.
compare "--clean -d with every listing" make_out /dev/null --clean -d out "${all[@]}"
compare "--clean on standard input" nothing "$airfoils/../clean/goe79-web.dat" --clean

# Names that code page 1252 cannot all hold.
compare "accented input" accented /dev/null "profil é.dat"
compare "input outside code page 1252" accented /dev/null "翼型.dat"
compare "accented -o" accented /dev/null -o "résultat é.dat" "profil é.dat"
compare "accented -d" accented /dev/null -d "dossier é" "profil é.dat" "翼型.dat"

# Outputs: written, refused, replaced, and the failures' messages.
compare "-o replaces" existing_output /dev/null -o sortie.dat goe257.dat
compare "-o new file" existing_output /dev/null -o nouveau.dat goe257.dat
complaints_output() { existing_output; cp "$airfoils/damaged/tt54.dat" tt54.dat; }
compare "-o after complaints" complaints_output /dev/null -o sortie.dat tt54.dat
compare "-o onto a read-only file" read_only_output /dev/null -o sortie.dat goe257.dat
compare "-o through a symbolic link" linked_output /dev/null -o lien.dat goe257.dat
compare "-o onto a folder" folder_output /dev/null -o dossier goe257.dat
compare "-o into a missing folder" existing_output /dev/null -o absent/sortie.dat goe257.dat

# Inputs that are not listings, and the command line.
compare "missing input" nothing /dev/null absent.dat
compare "folder as input" strange_inputs /dev/null dossier
compare "empty input" strange_inputs /dev/null vide.dat
compare "NUL byte" strange_inputs /dev/null octet-zero.dat
compare "-d with unreadable inputs" strange_inputs /dev/null -d . absent.dat dossier vide.dat
# Rib sets: the example wing's files, whose every coordinate the two builds
# compute alike, and a wrong wing file.
docs=$(cd "$(dirname "$0")/../../docs" && pwd)
example_wing() { cp "$docs/example-wing.toml" "$docs/clarkx.dat" "$docs/e184.dat" .; }
compare "--ribs, the example wing" example_wing /dev/null \
  --ribs example-wing.toml --pdf r.pdf --dxf r.dxf --svg r.svg --plan p.dxf
wrong_wing() { printf '[profils]\nemplanture = "a.dat"\n[panneau]\ncorde_emplanture = -2\n' >aile.toml; }
compare "--ribs, a wrong wing file" wrong_wing /dev/null --ribs aile.toml --pdf r.pdf
compare "--version" nothing /dev/null --version
compare "--help" nothing /dev/null --help
compare "unknown option" nothing /dev/null --inconnue
compare "no arguments" nothing "$work/breaks.dat"

echo "$cases cases, $failures different"
[ "$failures" -eq 0 ]
