#!/usr/bin/env bash
# The real program under a virtual X server and an English locale, started
# as `normaprofil FILE extra`: it says on standard error that "extra" was
# ignored; "Transformer" then "Enregistrer" (its dialog titled in French)
# save what the converter makes of FILE; "Lecture" opens a dialog titled in
# French; "Quitter" ends it with code 0. With NORMAPROFIL_SCREENSHOT_DIR set,
# screenshots of the window and of both dialogs go there.
set -uo pipefail
program=${1:?usage: app_start_file_xvfb_test.sh PROGRAM CONVERTER LISTING}
converter=${2:?usage: app_start_file_xvfb_test.sh PROGRAM CONVERTER LISTING}
listing=${3:?usage: app_start_file_xvfb_test.sh PROGRAM CONVERTER LISTING}
for tool in xvfb-run xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done

source "$(dirname "$0")/../support/xvfb.sh"
rerun_in_xvfb "$0" "$@"

program=$(realpath "$program") converter=$(realpath "$converter") listing=$(realpath "$listing")
export LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE=
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; [ -s "$work/log" ] && cat "$work/log"; exit 1; }
shot() {
  [ -n "${NORMAPROFIL_SCREENSHOT_DIR:-}" ] && command -v import >/dev/null &&
    import -window root "$NORMAPROFIL_SCREENSHOT_DIR/$1.png"
  return 0
}
# A dialog once it has painted and taken the keyboard.
settle() { sleep 0.5; }
# Clicks a button of the main window at its designed centre.
click() { xdotool mousemove --sync --window "$window" "$1" "$2" click 1; }

cp "$listing" "$work/in listing.dat"
"$converter" "$work/in listing.dat" >"$work/expected.dat" 2>/dev/null
[ -s "$work/expected.dat" ] || fail "the converter gave nothing for $listing"

cd "$work" || exit 1
"$program" "in listing.dat" extra 2>"$work/log" & pid=$!
window=$(window_of "$pid" Form1) || {
  found_no_display "$work/log" && exit "$no_x_server"
  fail "no window titled Form1"
}
grep -q 'argument ignoré : « extra »' "$work/log" || fail "no word on stderr of the ignored argument"
shot window-started

sleep 0.3
click 258 16  # Transformer
sleep 0.3
shot window-transformed
click 350 16  # Enregistrer
dialog=$(window_of "$pid" 'Enregistrer sous') || fail "no save dialog titled 'Enregistrer sous'"
settle "$dialog"
shot save-dialog
xdotool type --delay 5 "$work/saved.dat"
xdotool key Return
wait_for test -s "$work/saved.dat"
cmp -s "$work/saved.dat" "$work/expected.dat" || { ls -l "$work"; fail "the saved file differs from the converter's result"; }

click 104 16  # Lecture
dialog=$(window_of "$pid" Ouvrir) || fail "no open dialog titled 'Ouvrir'"
settle "$dialog"
shot open-dialog
xdotool key Escape
sleep 0.3
click 36 16  # Quitter
wait_for_exit "$pid" || fail "Quitter did not end the program"
pid=
[ "$exit_code" -eq 0 ] || fail "exit code $exit_code"
echo "PASS: started with a file, saved $(wc -c <"$work/saved.dat") bytes as the converter does, French dialogs"
