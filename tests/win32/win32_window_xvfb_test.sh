#!/usr/bin/env bash
# Runs the Win32 window's in-process tests (a GoogleTest program that
# creates the window and drives it with messages) under Wine, on a virtual
# X screen, in a Wine prefix of their own.
set -uo pipefail
[ $# -ge 5 ] || { echo "usage: win32_window_xvfb_test.sh WINE WINESERVER WINEBOOT WINE_TEMPLATE PROGRAM [ARGUMENT...]"; exit 2; }
wine=$1 wineserver=$2 wineboot=$3 template=$4
shift 4
for tool in xvfb-run flock; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done

# The screen of a small laptop, on which the rib dialog must fit.
export NORMAPROFIL_XVFB_SCREEN=${NORMAPROFIL_XVFB_SCREEN:-1280x800}
source "$(dirname "$0")/../support/xvfb.sh"
rerun_in_xvfb "$0" "$wine" "$wineserver" "$wineboot" "$template" "$@"
source "$(dirname "$0")/../support/wine_prefix.sh"

fresh_wine_prefix "$template" || { echo "FAIL: no Wine prefix"; exit 1; }
# No window manager runs on the virtual screen: Wine is told to hand it no
# window, or it waits two seconds for one at each window that hides.
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
"$wine" "$@" </dev/null
code=$?
"$wineserver" -w
exit "$code"
