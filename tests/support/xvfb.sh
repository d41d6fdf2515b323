# Sourced by the tests that run the real window program under a virtual X
# server. Do not run it.

# Exit code by which a run under the server says that the server was not there.
no_x_server=75

# Re-runs the calling script ($1, with the arguments that follow) under a
# virtual X server and exits with its code. Each try takes a server number of
# its own: right after another server on the same number ends, a new one there
# may fail to start, so a run that found no server is tried once more.
# Returns at once when the script already runs under the server.
rerun_in_xvfb() {
  [ -n "${NORMAPROFIL_IN_XVFB:-}" ] && return 0
  local code attempt
  for attempt in 1 2; do
    NORMAPROFIL_IN_XVFB=1 xvfb-run -a -n $((100 + RANDOM % 800)) -s '-screen 0 1024x768x24' "$@"
    code=$?
    [ "$code" -ne "$no_x_server" ] && exit "$code"
  done
  echo "FAIL: no X server"
  exit 1
}

# True when the program's standard error, in file $1, says that it found no
# graphical display.
found_no_display() { grep -q "^Aucun écran graphique" "$1"; }
