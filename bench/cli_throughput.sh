#!/usr/bin/env bash
# Converts a listing of 1,000,000 points resampled from a real profile and,
# in the same run, times mawk reformatting the same file as a yardstick of a
# plain reformatting pass. Prints the ratio of the median times and the
# converter's peak memory. Targets: at least 4 times faster than mawk, at
# most 2 times the file's size in memory; the exit status is 1 when one is
# missed.
#
# Usage: bench/cli_throughput.sh [CONVERTER [PROFILE]]   (RUNS=n to change the runs)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
converter=${1:-$here/../build/default/cli/normaprofil-cli}
profile=${2:-$here/../tests/data/airfoils/leading-edge/naca0040.dat}
runs=${RUNS:-7}
yardstick=(mawk '{printf "%.5f %.5f\r\n", $1, $2}')

for tool in mawk /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "missing: $tool (Debian packages mawk, time)" >&2; exit 2; }
done
[ -x "$converter" ] || { echo "converter not built: $converter" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
listing=$work/listing.dat
mawk -v n=500000 -f "$here/resample_listing.awk" "$profile" >"$listing"
size=$(stat -c %s "$listing")

# The run must succeed for the timing to mean anything.
if ! "$converter" -o "$work/out.dat" "$listing" 2>"$work/diagnostics"; then
  echo "the converter did not succeed on the listing:" >&2
  cat "$work/diagnostics" >&2
  exit 2
fi

seconds_of() {  # wall time of one run, output discarded
  local start=$EPOCHREALTIME
  "$@" >/dev/null 2>&1
  awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.4f", b - a }'
}

median() { sort -n | awk '{ t[NR] = $1 } END { print (NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2) }'; }

# Alternate the two so that a busy machine slows both alike; compare medians.
converter_times=()
yardstick_times=()
for ((i = 0; i < runs; i++)); do
  converter_times+=("$(seconds_of "$converter" "$listing")")
  yardstick_times+=("$(seconds_of "${yardstick[@]}" "$listing")")
done
median_converter=$(printf '%s\n' "${converter_times[@]}" | median)
median_yardstick=$(printf '%s\n' "${yardstick_times[@]}" | median)

peak_kib=$(/usr/bin/time -f %M "$converter" "$listing" 2>&1 >/dev/null | tail -n 1)

awk -v size="$size" -v lines="$(wc -l <"$listing")" -v c="$median_converter" -v y="$median_yardstick" \
    -v kib="$peak_kib" -v runs="$runs" '
BEGIN {
    ratio = y / c
    memory = kib * 1024 / size
    printf "listing:          %d lines, %.1f MB (medians of %d alternated runs)\n", lines, size / 1e6, runs
    printf "normaprofil-cli:  %.3f s, peak memory %.1f MB = %.2f x the file\n", c, kib * 1024 / 1e6, memory
    printf "mawk yardstick:   %.3f s\n", y
    printf "speed ratio:      %.2f x mawk (target at least 4)\n", ratio
    printf "memory ratio:     %.2f x the file (target at most 2)\n", memory
    if (ratio < 4 || memory > 2) { print "TARGET MISSED"; exit 1 }
    print "targets met"
}'
