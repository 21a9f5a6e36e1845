#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Cross-builds the launcher's tests for Windows with mingw-w64 and runs them under Wine: the
# platform layer's suite always, and every suite that links Qt too where Qt for Windows has been
# built on this machine (scripts/build-qt-windows.sh, about 40 minutes once; its cache is then
# found here). Standalone: installs what is missing, then configure, build, CTest. Exit status:
# CTest's (or the failing step's).
#
#   scripts/test-windows.sh <build-dir>
set -euo pipefail

if [[ $# -ne 1 ]]; then
    echo "usage: $0 <build-dir>" >&2
    exit 2
fi

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mkdir -p "$1"
build_dir=$(cd "$1" && pwd)
started=$(date +%s.%N)

elapsed_since() {
    awk -v from="$1" -v to="$(date +%s.%N)" 'BEGIN { printf "%.1f", to - from }'
}

# --- packages: only what is missing is installed -------------------------------------------------
"$source_dir/scripts/deps.sh" windows
installed=$(date +%s.%N)
echo "test-windows: packages ready after $(elapsed_since "$started") s"

# --- Wine: a prefix of the build's own ----------------------------------------------------------
# shellcheck source=lib/wine.sh
source "$source_dir/scripts/lib/wine.sh"
# shellcheck source=lib/display.sh
source "$source_dir/scripts/lib/display.sh"
use_wine_prefix "$build_dir/wineprefix"
find_wine || {
    echo "test-windows: Wine is not installed" >&2
    exit 1
}

# --- GoogleTest for Windows: Debian's sources, built with the cross compiler and installed once
# into the build folder, where the launcher's CMake finds the package -----------------------------
gtest_prefix="$build_dir/googletest"
if [[ ! -f "$gtest_prefix/lib/cmake/GTest/GTestConfig.cmake" ]]; then
    timeout 300 cmake -S /usr/src/googletest -B "$build_dir/googletest-build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$gtest_prefix" \
        >/dev/null
    timeout 600 cmake --build "$build_dir/googletest-build" >/dev/null
    cmake --install "$build_dir/googletest-build" >/dev/null
fi
gtest_dir="$gtest_prefix/lib/cmake/GTest"

# --- build -------------------------------------------------------------------------------------
if qt=$("$source_dir/scripts/build-qt-windows.sh" --prefix 2>"$build_dir/qt-windows.why"); then
    # A build folder of its own: a folder's toolchain cannot change once configured.
    echo "test-windows: Qt for Windows found in $qt: the Qt suites run too"
    build_dir="$build_dir/with-qt"
    timeout 300 cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DORVANE_BENCHMARKS=OFF -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DGTest_DIR="$gtest_dir" \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-x86_64.cmake" >/dev/null
    # The suites find Qt's DLLs and the compiler's runtime through Wine's search path. They show
    # their windows on the Windows platform (Wine passes no QT_* variable on, so offscreen
    # cannot be chosen, and it has no fonts there): on a private X display.
    start_display=yes
    to_windows() { echo "Z:${1//\//\\}"; }
    runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
    winpthread=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
    WINEPATH="$(to_windows "$qt/bin");$(to_windows "$runtime");$(to_windows "$winpthread")"
    export WINEPATH
else
    echo "test-windows: no Qt for Windows on this machine (scripts/build-qt-windows.sh):" \
        "the platform layer's suite only"
    sed 's/^/test-windows: /' "$build_dir/qt-windows.why"
    # The preset windows, in the folder asked for.
    timeout 300 cmake -S "$source_dir" --preset windows -B "$build_dir" -DGTest_DIR="$gtest_dir" \
        >/dev/null
fi
timeout 1800 cmake --build "$build_dir"
built=$(date +%s.%N)

# --- run ---------------------------------------------------------------------------------------
# A fresh prefix each run: booting one takes some 10 s, while in a prefix booted by an earlier run
# the same suites took four times as long (about 470 s against 120), and a fresh one keeps what a
# suite left in the registry or on drive C out of the next run. A server still up on the old
# prefix is stopped first.
timeout 60 "$wineserver" -k >/dev/null 2>&1 || true
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
if [[ "${start_display:-no}" == yes ]]; then
    command -v Xvfb >/dev/null || { echo "test-windows: Xvfb is not installed" >&2; exit 1; }
    # The size of Qt's offscreen screen, which the suites' window placements are written for.
    start_xvfb 800x800x24 "$build_dir" || { echo "test-windows: Xvfb did not start" >&2; exit 1; }
fi
# The server stays up for the whole run; its services cannot hold CTest's pipes open.
boot_wine_prefix
add_windows_faces "$WINEPREFIX" || {
    echo "test-windows: Wine's fonts are not installed (scripts/deps.sh windows)" >&2
    exit 1
}
booted=$(date +%s.%N)

status=0
timeout 900 ctest --test-dir "$build_dir" --output-on-failure --timeout 120 -j "$(nproc)" ||
    status=$?
stop_wine_server
stop_xvfb

echo "test-windows: package check/install $(awk -v a="$started" -v b="$installed" \
    'BEGIN { printf "%.1f", b - a }') s, build $(awk -v a="$installed" -v b="$built" \
    'BEGIN { printf "%.1f", b - a }') s, Wine start $(awk -v a="$built" -v b="$booted" \
    'BEGIN { printf "%.1f", b - a }') s, tests $(elapsed_since "$booted") s," \
    "Windows part in all $(elapsed_since "$started") s"
exit "$status"
