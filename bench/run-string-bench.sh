#!/usr/bin/env bash
# Runs the text helper benchmarks: command-line splitting, and the settings lookup on a 50 MiB
# file (far beyond the few lines a configuration holds, so that a slip into quadratic work shows).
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

if [[ ! -x $bin ]]; then
    cmake --build "$build" --target bench_stringsection
fi

"$bin" --ini-file="$ini" "$@"
