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

# The builds are the presets' (CMakePresets.json), which CMake reads from the folder it is started
# in. The ordinary build, in build/: the program, the suites and the benchmarks.
cd "$top"
cmake --preset dev >/dev/null
cmake --build --preset dev

# The Windows build's suites under Wine: the platform layer's always, and every other suite too
# where Qt for Windows has been built on this machine.
timeout 1200 "$top/scripts/test-windows.sh" "$top/build-windows"
timeout 600 "$top/fuzz/run.sh" 10

# The sanitizer build, in build-sanitize/, runs the whole suite. Its preset sets the sanitizers'
# options (the leak suppressions among them) for its build as well as for CTest, because test
# discovery runs the suites at build time.
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
# Side by side: each end-to-end run has a display of its own and spends most of its time in the
# program's paced start-up, which leaves the processor to the other tests.
timeout 3000 ctest --preset sanitize --parallel "$(nproc)"
