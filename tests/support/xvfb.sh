# Sourced by the tests that run a window program under a virtual X server:
# the server's start, and the waits for a window and for a program's end.
# Do not run it.

# Exit code by which a run under the server says that the server was not there.
no_x_server=75

# Re-runs the calling script ($1, with the arguments that follow) under a
# virtual X server and exits with its code. Each try takes a server number of
# its own: right after another server on the same number ends, a new one there
# may fail to start, so a run that found no server is tried once more.
# Returns at once when the script already runs under the server. The screen
# is 1024 x 768, or NORMAPROFIL_XVFB_SCREEN (such as 1280x800).
rerun_in_xvfb() {
  [ -n "${NORMAPROFIL_IN_XVFB:-}" ] && return 0
  local code attempt
  for attempt in 1 2; do
    NORMAPROFIL_IN_XVFB=1 xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 ${NORMAPROFIL_XVFB_SCREEN:-1024x768}x24" "$@"
    code=$?
    [ "$code" -ne "$no_x_server" ] && exit "$code"
  done
  echo "FAIL: no X server"
  exit 1
}

# True when the program's standard error, in file $1, says that it found no
# graphical display.
found_no_display() { grep -q "^Aucun écran graphique" "$1"; }

# Waits up to 30 s for a command to succeed.
wait_for() {
  local _
  for _ in $(seq 300); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Prints the id of the viewable window titled exactly $2 of the program whose
# process is $1, waited for up to 30 s; fails when none shows.
window_of() {
  local _ id
  for _ in $(seq 300); do
    for id in $(xdotool search --pid "$1" --name "^$2\$" 2>/dev/null); do
      xwininfo -id "$id" | grep -q 'Map State: IsViewable' && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

# Waits up to 30 s for the program whose process is $1, a child of this
# shell, to end, and sets exit_code to its code; fails while it still runs.
# (Not in a command substitution: only this shell can wait for its child.)
wait_for_exit() {
  local _
  for _ in $(seq 300); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$1" 2>/dev/null && return 1
  wait "$1"
  exit_code=$?
}
