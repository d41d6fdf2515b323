#!/usr/bin/env bash
# Runs a Qt Test program of the window on a virtual X screen of the size
# given (such as 1366x768), with no window manager, as a small laptop's
# screen would show it.
set -uo pipefail
[ $# -ge 2 ] || { echo "usage: app_screen_xvfb_test.sh PROGRAM WIDTHxHEIGHT"; exit 2; }
program=$1 size=$2
command -v xvfb-run >/dev/null || { echo "SKIP: xvfb-run is missing"; exit 77; }
QT_QPA_PLATFORM=xcb exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 ${size}x24" "$program"
