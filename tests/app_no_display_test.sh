#!/usr/bin/env bash
# Starts the real program where no display can be had: without any display
# variable, with DISPLAY naming a display where no server answers, and with
# an unknown QT_QPA_PLATFORM. Each time it must say so in one French line
# on standard error and end with status 1, not abort.
set -uo pipefail
program=${1:?usage: app_no_display_test.sh PROGRAM}

# A display number with no server: no socket and no lock file for it.
free=
for n in $(seq $((3000 + RANDOM % 3000)) 6999); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then free=$n; break; fi
done
[ -n "$free" ] || { echo "FAIL: no free display number"; exit 1; }

err=$(mktemp)
trap 'rm -f "$err"' EXIT
status=0
check() {  # what, then the environment changes for env(1)
  local what=$1
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "$@" timeout 30 "$program" 2>"$err" </dev/null
  local code=$?
  local lines
  lines=$(wc -l <"$err")
  if [ "$code" -ne 1 ] || [ "$lines" -ne 1 ] ||
     ! grep -q "^Aucun écran graphique n'est disponible (.*) ; pour lancer normaprofil sur un écran virtuel : xvfb-run -a normaprofil$" "$err"; then
    echo "FAIL: $what: status $code, $lines lines on standard error:"
    cat "$err"
    status=1
    return
  fi
  echo "PASS: $what: $(cat "$err")"
}

check "no display variable"
check "DISPLAY=:$free, where nothing answers" DISPLAY=":$free"
check "QT_QPA_PLATFORM=nonsense" QT_QPA_PLATFORM=nonsense
check "QT_QPA_PLATFORM=nonsense with a DISPLAY set" QT_QPA_PLATFORM=nonsense DISPLAY=":$free"
exit $status
