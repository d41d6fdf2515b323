#!/usr/bin/env bash
# Times `normaprofil-cli -d` over a database of listings (the listings of
# tests/data/airfoils, copied until there are 2,174 of them) into a folder on
# disk and into one in memory (tmpfs), and prints the ratio of the median
# times. Target: the batch on disk within 2 times its tmpfs time.
# The exit status is 1 when the target is missed.
#
# Usage: bench/cli_batch.sh [CONVERTER [DISK_FOLDER]]   (RUNS=n to change the runs)
# DISK_FOLDER must be on a real disk (default: the build folder's parent).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
converter=${1:-$here/../build/default/cli/normaprofil-cli}
disk=${2:-$here/../build}
runs=${RUNS:-5}
count=2174
[ -x "$converter" ] || { echo "converter not built: $converter" >&2; exit 2; }
[ -d /dev/shm ] || { echo "no tmpfs at /dev/shm" >&2; exit 2; }

on_disk=$(mktemp -d "$disk/normaprofil-batch-XXXXXX")
in_memory=$(mktemp -d /dev/shm/normaprofil-batch-XXXXXX)
trap 'rm -rf "$on_disk" "$in_memory"' EXIT
echo "disk:   $on_disk ($(stat -f -c %T "$on_disk"))"
echo "memory: $in_memory ($(stat -f -c %T "$in_memory"))"

# The database, read from memory in both runs: only the saves differ.
mkdir "$in_memory/db"
mapfile -t sources < <(find "$here/../tests/data/airfoils" -name '*.dat' | sort)
for ((i = 0; i < count; i++)); do
  cp "${sources[i % ${#sources[@]}]}" "$in_memory/db/l$i.dat"
done
inputs=("$in_memory"/db/*.dat)

seconds_of() {  # wall time of one run into a fresh folder
  rm -rf "$1" && mkdir "$1"
  local start=$EPOCHREALTIME
  "$converter" -d "$1" "${inputs[@]}" >/dev/null 2>&1 || true  # damaged listings end with complaints
  awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.4f", b - a }'
}
median() { sort -n | awk '{ t[NR] = $1 } END { print (NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2) }'; }

# Alternated, so that a busy machine slows both alike.
times_disk=()
times_memory=()
for ((i = 0; i < runs; i++)); do
  times_disk+=("$(seconds_of "$on_disk/out")")
  times_memory+=("$(seconds_of "$in_memory/out")")
done
awk -v n="$count" -v runs="$runs" -v d="$(printf '%s\n' "${times_disk[@]}" | median)" \
    -v m="$(printf '%s\n' "${times_memory[@]}" | median)" '
BEGIN {
    printf "-d over %d listings (medians of %d alternated runs)\n", n, runs
    printf "on disk:          %.3f s\n", d
    printf "in memory:        %.3f s\n", m
    printf "disk ratio:       %.2f x tmpfs (target at most 2)\n", d / m
    if (d / m > 2) { print "TARGET MISSED"; exit 1 }
    print "target met"
}'
