#!/usr/bin/env bash
# Runs the text helper benchmarks and times `grep -m1` on the same 50 MiB settings file, so
# GetIniValue's ratio to that floor shows in one run.
#
# Usage: run-string-bench.sh [BUILD_DIR] [benchmark options...]
#   BUILD_DIR defaults to the build/ folder of the checkout this script belongs to, wherever it
#   is run from; configure it with -DCMAKE_BUILD_TYPE=Release for real figures. Only
#   bench_stringsection is built, and only when it is missing.
#   The settings file is kept at $ORVANE_BENCH_INI (default: $TMPDIR/orvane-bench-50mb.ini) so
#   later runs skip writing it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

build=$top/build
if [[ $# -gt 0 && $1 != -* ]]; then
    build=$1
    shift
fi
bin=$build/bench/bench_stringsection
ini=${ORVANE_BENCH_INI:-${TMPDIR:-/tmp}/orvane-bench-50mb.ini}
label=launcherpath # the key the benchmark puts on the file's last line

if [[ ! -x $bin ]]; then
    cmake --build "$build" --target bench_stringsection
fi

csv=$(mktemp)
trap 'rm -f "$csv"' EXIT

"$bin" --ini-file="$ini" --benchmark_out="$csv" --benchmark_out_format=csv "$@"

# GetIniValue's wall time per call in milliseconds, from the CSV rows.
ini_ms=$(awk -F, '$1 ~ /^"BM_GetIniValue/ && $5 == "ms" { print $3; exit }' "$csv")

echo
echo "time grep -m1 $label $ini"
time grep -m1 "$label" "$ini"

# Best of five, the file being in the page cache as it was for the benchmark.
best_ns=
for _ in 1 2 3 4 5; do
    start=$(date +%s%N)
    grep -m1 "$label" "$ini" >/dev/null
    took=$(($(date +%s%N) - start))
    if [[ -z $best_ns || $took -lt $best_ns ]]; then
        best_ns=$took
    fi
done

echo
if [[ -n $ini_ms ]]; then
    awk -v ini="$ini_ms" -v grep_ns="$best_ns" 'BEGIN {
        grep_ms = grep_ns / 1e6
        printf "GetIniValue %.2f ms, grep -m1 %.2f ms (best of 5, process start included): ratio %.2f (goal <= 2)\n",
               ini, grep_ms, ini / grep_ms
    }'
else
    echo "BM_GetIniValue did not run (filtered out?); grep -m1 best of 5: $((best_ns / 1000)) us"
fi
