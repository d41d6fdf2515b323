#!/usr/bin/env bash
# Starts the real program under a virtual X server, finds its window, checks
# its title and size, then presses Space on the focused "Quitter" and expects
# the program to end with code 0.
set -uo pipefail
program=${1:?usage: app_window_xvfb_test.sh PROGRAM}
for tool in xvfb-run xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done

source "$(dirname "$0")/../support/xvfb.sh"
rerun_in_xvfb "$0" "$program"

fail() { echo "FAIL: $*"; kill "$pid" 2>/dev/null; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log=$work/log
"$program" 2>"$log" & pid=$!
window=$(window_of "$pid" Form1) || {
  found_no_display "$log" && exit "$no_x_server"
  cat "$log"
  fail "no window titled Form1"
}

name=$(xdotool getwindowname "$window")
[ "$name" = "Form1" ] || fail "title is '$name'"
size=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$size" = "399x445" ] || fail "client area is $size"
position=$(xwininfo -id "$window" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x "," y}')
[ "$position" = "239,92" ] || fail "window at $position"

xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key --window "$window" space
wait_for_exit "$pid" || fail "Space on Quitter did not end the program"
[ "$exit_code" -eq 0 ] || fail "exit code $exit_code"
echo "PASS: window Form1, $size at $position, closed with code 0"
