#!/usr/bin/env bash
# The Windows comparison (cli_windows_compare.sh) run many times, several at
# once, on a loaded machine: each round starts COPIES comparisons side by
# side, with the Linux converter's own tests (which read the same test data)
# and, where it is installed, stress-ng on every processor beside them.
# Prints each failing run's differences and ends with "RUNS runs, P passed".
# Not a test that ./test runs: a stress target to run by hand,
#   cmake --build --preset windows --target cli_windows_stress
#
# Usage: cli_windows_stress.sh ROUNDS COPIES WINE WINDOWS_CLI LINUX_CLI AIRFOILS_DIR [LINUX_CLI_TESTS]
set -uo pipefail

rounds=$1 copies=$2
shift 2
compare=$(dirname "$0")/cli_windows_compare.sh
linux_tests=${5:-}
logs=$(mktemp -d)
load_pids=() pids=()
# kill_tree PID: ends PID and everything it started.
kill_tree() {
  local child
  for child in $(pgrep -P "$1"); do kill_tree "$child"; done
  kill -TERM "$1" 2>/dev/null
}
cleanup() {
  local pid
  for pid in "${load_pids[@]}" "${pids[@]}"; do kill_tree "$pid"; done
  wait 2>/dev/null
  rm -rf "$logs"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if command -v stress-ng >/dev/null; then
  stress-ng --cpu "$(nproc)" --io 2 --timeout 0 --quiet &
  load_pids+=($!)
  echo "load: stress-ng on $(nproc) processors"
fi
if [ -n "$linux_tests" ] && [ -x "$linux_tests" ]; then
  # The converter's own tests over and over: they read tests/data too.
  (while :; do "$linux_tests" >/dev/null 2>&1; done) &
  load_pids+=($!)
  echo "load: $linux_tests in a loop"
fi

runs=0 passed=0
for ((round = 1; round <= rounds; round++)); do
  pids=()
  for ((copy = 1; copy <= copies; copy++)); do
    "$compare" "${@:1:4}" >"$logs/$round-$copy" 2>&1 &
    pids+=($!)
  done
  for ((copy = 1; copy <= copies; copy++)); do
    runs=$((runs + 1))
    if wait "${pids[copy - 1]}"; then
      passed=$((passed + 1))
    else
      echo "run $round.$copy failed:"
      # Each case that differs, with its first lines of differences.
      grep -E -A12 "^(DIFFERENT|FAILED)" "$logs/$round-$copy" | grep -v "^[<>] [0-9. -]*$" | head -c 3000
      echo
    fi
  done
  read -r load _ </proc/loadavg
  echo "round $round: $passed of $runs passed so far, load $load"
done
echo "$runs runs, $passed passed"
[ "$passed" -eq "$runs" ]
