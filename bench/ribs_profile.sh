#!/usr/bin/env bash
# How the 40-rib panel's full write (the benchmark ribSet40Written) splits
# between Boost.Geometry's own calls and the rest: perf samples its run with
# their call stacks, and each sample counts for Boost.Geometry when any frame
# of its stack is in boost::geometry (what the library calls, such as
# malloc, included), for the rest otherwise.
# Usage: bench/ribs_profile.sh build/default/bench/ribs_bench
set -euo pipefail
bench=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
perf record -q -F 2000 --call-graph dwarf,16384 -o "$work/perf.data" \
  "$bench" --benchmark_filter='^ribSet40Written$' --benchmark_min_time=2 >/dev/null 2>&1
perf script -i "$work/perf.data" -F comm,ip,sym 2>/dev/null | awk '
  /^ *ribs_bench/ { if (n) { total++; if (boost) inBoost++ } n = 1; boost = 0; next }
  /boost::geometry::/ { boost = 1 }
  END { if (n) { total++; if (boost) inBoost++ }
        printf "samples %d: Boost.Geometry %.1f %%, the rest %.1f %%\n", total, 100 * inBoost / total, 100 * (total - inBoost) / total }'
