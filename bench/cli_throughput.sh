#!/usr/bin/env bash
# Converts a listing of 1,000,000 points resampled from a real profile and,
# in the same run, times mawk reformatting the same file as a yardstick of a
# plain reformatting pass. Prints the ratio and the converter's peak memory.
# Targets: at least 2 times faster than mawk, at most 4 times the file's
# size in memory.
#
# Then a file of the data area's full size (32 MiB) of non-numeric pairs
# ("N", then "a b" CR LF repeated: two messages a line) against a valid
# listing of the same size. Targets: at most 4 times the time per byte of
# the valid listing, at most 4 times its size in memory.
# The exit status is 1 when a target is missed.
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

# 760,000 points a surface in CR LF lines come just under 32 MiB; the junk
# file has as many bytes, to within one line.
valid=$work/valid.dat
junk=$work/junk.dat
mawk -v n=760000 -f "$here/resample_listing.awk" "$profile" | mawk '{ printf "%s\r\n", $0 }' >"$valid"
valid_size=$(stat -c %s "$valid")
mawk -v lines=$(((valid_size - 3) / 5)) 'BEGIN { printf "N\r\n"; for (i = 0; i < lines; i++) printf "a b\r\n" }' >"$junk"
junk_size=$(stat -c %s "$junk")

# The run must succeed for the timing to mean anything.
if ! "$converter" -o "$work/out.dat" "$listing" 2>"$work/diagnostics"; then
  echo "the converter did not succeed on the listing:" >&2
  cat "$work/diagnostics" >&2
  exit 2
fi

seconds_of() {  # wall time of one run, output discarded
  local start=$EPOCHREALTIME
  "$@" >/dev/null 2>&1 || true  # the junk file ends with complaints
  awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.4f", b - a }'
}

# Alternate the two so that a busy machine slows both alike; keep the best.
best_converter=
best_yardstick=
for ((i = 0; i < runs; i++)); do
  t=$(seconds_of "$converter" "$listing")
  best_converter=$(awk -v a="$t" -v b="${best_converter:-$t}" 'BEGIN { print (a < b ? a : b) }')
  t=$(seconds_of "${yardstick[@]}" "$listing")
  best_yardstick=$(awk -v a="$t" -v b="${best_yardstick:-$t}" 'BEGIN { print (a < b ? a : b) }')
done

peak_kib=$(/usr/bin/time -f %M "$converter" "$listing" 2>&1 >/dev/null | tail -n 1)

best_valid=
best_junk=
for ((i = 0; i < runs; i++)); do
  t=$(seconds_of "$converter" "$valid")
  best_valid=$(awk -v a="$t" -v b="${best_valid:-$t}" 'BEGIN { print (a < b ? a : b) }')
  t=$(seconds_of "$converter" "$junk")
  best_junk=$(awk -v a="$t" -v b="${best_junk:-$t}" 'BEGIN { print (a < b ? a : b) }')
done
# time writes its figure to a file: the junk run's diagnostics (half a
# gigabyte) go to /dev/null.
valid_kib=$(/usr/bin/time -o "$work/valid.time" -f %M "$converter" "$valid" 2>/dev/null >/dev/null; tail -n 1 "$work/valid.time")
junk_kib=$(/usr/bin/time -o "$work/junk.time" -f %M "$converter" "$junk" 2>/dev/null >/dev/null; tail -n 1 "$work/junk.time")

awk -v size="$size" -v lines="$(wc -l <"$listing")" -v c="$best_converter" -v y="$best_yardstick" \
    -v kib="$peak_kib" -v runs="$runs" \
    -v vsize="$valid_size" -v vt="$best_valid" -v vkib="$valid_kib" \
    -v jsize="$junk_size" -v jt="$best_junk" -v jkib="$junk_kib" '
BEGIN {
    ratio = y / c
    memory = kib * 1024 / size
    printf "listing:          %d lines, %.1f MB (best of %d runs)\n", lines, size / 1e6, runs
    printf "normaprofil-cli:  %.3f s, peak memory %.1f MB = %.2f x the file\n", c, kib * 1024 / 1e6, memory
    printf "mawk yardstick:   %.3f s\n", y
    printf "speed ratio:      %.2f x mawk (target at least 2)\n", ratio
    printf "memory ratio:     %.2f x the file (target at most 4)\n", memory
    slower = (jt / jsize) / (vt / vsize)
    jmemory = jkib * 1024 / jsize
    printf "valid, %.1f MB:   %.3f s, peak memory %.2f x the file\n", vsize / 1e6, vt, vkib * 1024 / vsize
    printf "junk, same size:  %.3f s, peak memory %.2f x the file\n", jt, jmemory
    printf "junk time ratio:  %.2f x the valid listing per byte (target at most 4)\n", slower
    printf "junk memory:      %.2f x the file (target at most 4)\n", jmemory
    if (ratio < 2 || memory > 4 || slower > 4 || jmemory > 4) { print "TARGET MISSED"; exit 1 }
    print "targets met"
}'
