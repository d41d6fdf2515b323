#!/usr/bin/env bash
# Converts a listing of 1,000,000 points resampled from a real profile and,
# in the same run, times mawk reformatting the same file as a yardstick of a
# plain reformatting pass. Prints the ratio of the median times and the
# converter's peak memory. Targets: at least 4 times faster than mawk, at
# most 2 times the file's size in memory. Two shapes of the same points: the
# tidy one (one space between x and y, none before) and the one spaced as
# real files are ("  0.250000   0.198031": spaces before x, a run of them
# between the fields; LF breaks on the upper surface, CR LF on the lower),
# whose lines the converter has to tidy.
#
# Then a file of the data area's full size (32 MiB) of non-numeric pairs
# ("N", then "a b" CR LF repeated: two messages a line) against a valid
# listing of the same size. Targets: at most 4 times the time per byte of
# the valid listing, at most 4 times its size in memory.
#
# Last, texts of bare LF, the shortest lines there are: 16 MiB (accepted, its
# text just fits once LF is CR LF) and 32 MiB (refused as too large). Target:
# at most 8 times the file in memory.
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
spaced=$work/spaced.dat
mawk 'NR <= 3 { print; next }
      NF == 0 { print; lower = 1; next }
      { printf "%10.6f %10.6f%s\n", $1, $2, lower ? "\r" : "" }' "$listing" >"$spaced"
spaced_size=$(stat -c %s "$spaced")

# 760,000 points a surface in CR LF lines come just under 32 MiB; the junk
# file has as many bytes, to within one line.
valid=$work/valid.dat
junk=$work/junk.dat
mawk -v n=760000 -f "$here/resample_listing.awk" "$profile" | mawk '{ printf "%s\r\n", $0 }' >"$valid"
valid_size=$(stat -c %s "$valid")
mawk -v lines=$(((valid_size - 3) / 5)) 'BEGIN { printf "N\r\n"; for (i = 0; i < lines; i++) printf "a b\r\n" }' >"$junk"
junk_size=$(stat -c %s "$junk")

# The runs must succeed for the timing to mean anything.
for file in "$listing" "$spaced"; do
  if ! "$converter" -o "$work/out.dat" "$file" 2>"$work/diagnostics"; then
    echo "the converter did not succeed on $(basename "$file"):" >&2
    cat "$work/diagnostics" >&2
    exit 2
  fi
done

seconds_of() {  # wall time of one run, output discarded
  local start=$EPOCHREALTIME
  "$@" >/dev/null 2>&1 || true  # the junk file ends with complaints
  awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.4f", b - a }'
}

median() { sort -n | awk '{ t[NR] = $1 } END { print (NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2) }'; }

# Alternate the four so that a busy machine slows all alike; compare medians.
times_converter=()
times_yardstick=()
times_spaced=()
times_spaced_yardstick=()
for ((i = 0; i < runs; i++)); do
  times_converter+=("$(seconds_of "$converter" "$listing")")
  times_yardstick+=("$(seconds_of "${yardstick[@]}" "$listing")")
  times_spaced+=("$(seconds_of "$converter" "$spaced")")
  times_spaced_yardstick+=("$(seconds_of "${yardstick[@]}" "$spaced")")
done
median_converter=$(printf '%s\n' "${times_converter[@]}" | median)
median_yardstick=$(printf '%s\n' "${times_yardstick[@]}" | median)
median_spaced=$(printf '%s\n' "${times_spaced[@]}" | median)
median_spaced_yardstick=$(printf '%s\n' "${times_spaced_yardstick[@]}" | median)

peak_kib=$(/usr/bin/time -f %M "$converter" "$listing" 2>&1 >/dev/null | tail -n 1)
spaced_kib=$(/usr/bin/time -f %M "$converter" "$spaced" 2>&1 >/dev/null | tail -n 1)

times_valid=()
times_junk=()
for ((i = 0; i < runs; i++)); do
  times_valid+=("$(seconds_of "$converter" "$valid")")
  times_junk+=("$(seconds_of "$converter" "$junk")")
done
median_valid=$(printf '%s\n' "${times_valid[@]}" | median)
median_junk=$(printf '%s\n' "${times_junk[@]}" | median)
# time writes its figure to a file: the junk run's diagnostics (half a
# gigabyte) go to /dev/null.
valid_kib=$(/usr/bin/time -o "$work/valid.time" -f %M "$converter" "$valid" 2>/dev/null >/dev/null; tail -n 1 "$work/valid.time")
junk_kib=$(/usr/bin/time -o "$work/junk.time" -f %M "$converter" "$junk" 2>/dev/null >/dev/null; tail -n 1 "$work/junk.time")

lf16=$work/lf16.dat
lf32=$work/lf32.dat
head -c $((16 << 20)) /dev/zero | tr '\0' '\n' >"$lf16"
head -c $((32 << 20)) /dev/zero | tr '\0' '\n' >"$lf32"
lf16_kib=$(/usr/bin/time -o "$work/lf16.time" -f %M "$converter" "$lf16" 2>/dev/null >/dev/null; tail -n 1 "$work/lf16.time")
lf32_kib=$(/usr/bin/time -o "$work/lf32.time" -f %M "$converter" "$lf32" 2>/dev/null >/dev/null; tail -n 1 "$work/lf32.time")

awk -v size="$size" -v lines="$(wc -l <"$listing")" -v c="$median_converter" -v y="$median_yardstick" \
    -v kib="$peak_kib" -v runs="$runs" \
    -v ssize="$spaced_size" -v sc="$median_spaced" -v sy="$median_spaced_yardstick" -v skib="$spaced_kib" \
    -v vsize="$valid_size" -v vt="$median_valid" -v vkib="$valid_kib" \
    -v jsize="$junk_size" -v jt="$median_junk" -v jkib="$junk_kib" \
    -v lf16kib="$lf16_kib" -v lf32kib="$lf32_kib" '
BEGIN {
    ratio = y / c
    memory = kib * 1024 / size
    printf "listing:          %d lines, %.1f MB (medians of %d alternated runs)\n", lines, size / 1e6, runs
    printf "normaprofil-cli:  %.3f s, peak memory %.1f MB = %.2f x the file\n", c, kib * 1024 / 1e6, memory
    printf "mawk yardstick:   %.3f s\n", y
    printf "speed ratio:      %.2f x mawk (target at least 4)\n", ratio
    printf "memory ratio:     %.2f x the file (target at most 2)\n", memory
    sratio = sy / sc
    smemory = skib * 1024 / ssize
    printf "spaced as real files, %.1f MB:\n", ssize / 1e6
    printf "normaprofil-cli:  %.3f s, peak memory %.1f MB = %.2f x the file\n", sc, skib * 1024 / 1e6, smemory
    printf "mawk yardstick:   %.3f s\n", sy
    printf "speed ratio:      %.2f x mawk (target at least 4)\n", sratio
    printf "memory ratio:     %.2f x the file (target at most 2)\n", smemory
    slower = (jt / jsize) / (vt / vsize)
    jmemory = jkib * 1024 / jsize
    printf "valid, %.1f MB:   %.3f s, peak memory %.2f x the file\n", vsize / 1e6, vt, vkib * 1024 / vsize
    printf "junk, same size:  %.3f s, peak memory %.2f x the file\n", jt, jmemory
    printf "junk time ratio:  %.2f x the valid listing per byte (target at most 4)\n", slower
    printf "junk memory:      %.2f x the file (target at most 4)\n", jmemory
    lf16 = lf16kib * 1024 / (16 * 1048576)
    lf32 = lf32kib * 1024 / (32 * 1048576)
    printf "16 MiB of LF:     peak memory %.2f x the file (target at most 8)\n", lf16
    printf "32 MiB of LF:     refused, peak memory %.2f x the file (target at most 8)\n", lf32
    if (ratio < 4 || memory > 2 || sratio < 4 || smemory > 2 || slower > 4 || jmemory > 4 || lf16 > 8 || lf32 > 8) {
        print "TARGET MISSED"
        exit 1
    }
    print "targets met"
}'
