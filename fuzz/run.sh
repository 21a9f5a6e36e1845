#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz/ and runs each for a bounded time on a fresh
# copy of its seed corpus (the committed seeds never grow). Prints, per target, the inputs run,
# the corpus size at the end and whether it crashed; exits non-zero when any target crashed.
# Crash inputs are kept in build-fuzz/artifacts/<target>/.
# Usage: fuzz/run.sh [seconds per target, default 60]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build="$top/build-fuzz"
targets=(fuzz_getarguments fuzz_configuration fuzz_fileurl)

if ! command -v clang++ >/dev/null; then
    echo "clang++ is missing: run scripts/deps.sh test" >&2
    exit 2
fi

# -O1 keeps the runs fast while leaving assertions in (RelWithDebInfo would define NDEBUG).
CC=clang CXX=clang++ cmake -S "$top/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" >/dev/null
cmake --build "$build" --target "${targets[@]}"

# The runs' own settings, not whatever the caller's sanitizer build exported.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
unset LSAN_OPTIONS
mkdir -p "$build/tmp"
export TMPDIR="$build/tmp"

crashed=0
report=()
for target in "${targets[@]}"; do
    corpus="$build/corpus/$target"
    artifacts="$build/artifacts/$target"
    log="$build/$target.log"
    rm -rf "$corpus" "$artifacts"
    mkdir -p "$corpus" "$artifacts"
    cp "$top/fuzz/corpus/$target"/* "$corpus/"

    echo "Fuzzing $target for ${seconds} s (log: $log)"
    status=0
    "$build/$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" >"$log" 2>&1 || status=$?

    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    size=$(find "$corpus" -type f | wc -l)
    crash=0
    if ((status != 0)) || [[ -n $(ls -A "$artifacts") ]]; then
        crash=1
        crashed=1
        echo "$target failed (status $status); the end of its log:" >&2
        tail -n 40 "$log" >&2
    fi
    report+=("$(printf '%-20s %12s %8s %8s' "$target" "${runs:-?}" "$size" "$crash")")
done

printf '%-20s %12s %8s %8s\n' target executions corpus crashes
printf '%s\n' "${report[@]}"
exit "$crashed"
