#!/usr/bin/env bash
# Builds everything and runs every test: the Windows platform layer under Wine, then the whole
# suite in a build with AddressSanitizer, UndefinedBehaviorSanitizer and leak checking. The last
# lines printed are CTest's own summary.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

"$top/scripts/deps.sh" test

# Where a saved cache of Qt for Windows is named (CI keeps one), it is restored into this
# machine's cache, or refused saying why; with Qt for Windows the Windows suites and the Windows
# release run under Wine below, without it they are skipped as on any machine that lacks it.
if [[ -n "${ORVANE_QT_WINDOWS_ARCHIVE:-}" ]]; then
    "$top/scripts/build-qt-windows.sh" --restore "$ORVANE_QT_WINDOWS_ARCHIVE" ||
        echo "test.sh: Qt for Windows not restored: the tests that need it are skipped"
fi

# The ordinary build: the program, the suites and the benchmarks.
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build"

# The Windows build's suites under Wine: the platform layer's always, and every other suite too
# where Qt for Windows has been built on this machine.
timeout 1200 "$top/scripts/test-windows.sh" "$top/build-windows"
timeout 600 "$top/fuzz/run.sh" 10

# The sanitizer build runs the whole suite. Test discovery runs the suites at build time, so the
# sanitizer settings are in force from here on.
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$top/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cmake -S "$top" -B "$top/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DORVANE_SANITIZE=ON -DORVANE_BENCHMARKS=OFF >/dev/null
cmake --build "$top/build-sanitize"
cd "$top/build-sanitize"
# Side by side: each end-to-end run has a display of its own and spends most of its time in the
# program's paced start-up, which leaves the processor to the other tests.
timeout 3000 ctest --output-on-failure --timeout 300 --parallel "$(nproc)"
