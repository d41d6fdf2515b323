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

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
err=$work/err
status=0
# check WHAT STARTED_AS COMMAND [ENV...]: the program started with argv[0]
# STARTED_AS and the environment changes ENV for env(1) must name COMMAND as
# the way to start it on a virtual screen.
check() {
  local what=$1 started_as=$2 command=$3
  shift 3
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "$@" \
    timeout 30 bash -c 'exec -a "$0" "$1"' "$started_as" "$program" 2>"$err" </dev/null
  local code=$?
  local lines text
  lines=$(wc -l <"$err")
  text=$(cat "$err")
  if [ "$code" -ne 1 ] || [ "$lines" -ne 1 ] || [[ $text != "Aucun écran graphique n'est disponible ("*")"* ]] ||
     [[ $text != *") ; pour lancer normaprofil sur un écran virtuel : xvfb-run -a $command" ]]; then
    echo "FAIL: $what: status $code, $lines lines on standard error:"
    cat "$err"
    status=1
    return
  fi
  echo "PASS: $what: $(cat "$err")"
}

check "no display variable" "$program" "$program"
check "DISPLAY=:$free, where nothing answers" "$program" "$program" DISPLAY=":$free"
check "QT_QPA_PLATFORM=nonsense" "$program" "$program" QT_QPA_PLATFORM=nonsense
check "QT_QPA_PLATFORM=nonsense with a DISPLAY set" "$program" "$program" QT_QPA_PLATFORM=nonsense DISPLAY=":$free"
# The name it was started by, as ./run starts it and as a shell takes it back.
check "started as ./run" ./run ./run
check "started as normaprofil, from the PATH" normaprofil normaprofil
check "a name that the shell must have quoted" "/tmp/l'essai 2/normaprofil" "'/tmp/l'\\''essai 2/normaprofil'"
exit $status
