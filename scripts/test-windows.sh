#!/usr/bin/env bash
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

# --- Wine: a prefix of the build's own, quiet, with no Mono or Gecko installer prompts -----------
export WINEPREFIX="$build_dir/wineprefix"
# Wine turns Windows file names into Unix ones through the locale: without a UTF-8 one (a fresh
# container sets none) a name with a non-ASCII letter cannot be created.
export LC_ALL=C.UTF-8
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=;mshtml="
# shellcheck source=wine.sh
source "$source_dir/scripts/wine.sh"
find_wine || {
    echo "test-windows: Wine is not installed" >&2
    exit 1
}

server_started=no
xvfb_pid=""
stop_server() {
    if [[ $server_started == yes ]]; then
        timeout 60 "$wineserver" -k >/dev/null 2>&1 || true
    fi
    if [[ -n "$xvfb_pid" ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=""
    fi
}
trap stop_server EXIT

# --- build -------------------------------------------------------------------------------------
if qt=$("$source_dir/scripts/build-qt-windows.sh" --prefix 2>/dev/null); then
    # A build folder of its own: a folder's toolchain cannot change once configured.
    echo "test-windows: Qt for Windows found in $qt: the Qt suites run too"
    build_dir="$build_dir/with-qt"
    timeout 300 cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DORVANE_BENCHMARKS=OFF -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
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
    timeout 300 cmake -S "$source_dir" -B "$build_dir" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-x86_64.cmake" \
        -DORVANE_PLATFORM_ONLY=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
timeout 1800 cmake --build "$build_dir"
built=$(date +%s.%N)

# --- run ---------------------------------------------------------------------------------------
# Wine's services inherit every open descriptor of whoever starts them; started here with all
# output on /dev/null they cannot hold CTest's pipes open, and the persistent server keeps them
# alive for the whole run instead of being restarted per test.
mkdir -p "$WINEPREFIX"
if [[ "${start_display:-no}" == yes ]]; then
    command -v Xvfb >/dev/null || { echo "test-windows: Xvfb is not installed" >&2; exit 1; }
    # Xvfb picks a free display and names it once it accepts connections.
    display_file="$build_dir/xvfb-display"
    : >"$display_file"
    exec {display_fd}>"$display_file"
    # The size of Qt's offscreen screen, which the suites' window placements are written for.
    Xvfb -displayfd "$display_fd" -screen 0 800x800x24 -nolisten tcp >"$build_dir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec {display_fd}>&-
    for ((tries = 0; tries < 100; ++tries)); do
        grep -q '^[0-9][0-9]*$' "$display_file" && break
        sleep 0.1
    done
    grep -q '^[0-9][0-9]*$' "$display_file" || { echo "test-windows: Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(cat "$display_file")"
fi
server_started=yes
# A server left running for this prefix refuses a second one; it serves as well.
timeout 60 "$wineserver" -p >/dev/null 2>&1 </dev/null || true
timeout 300 "$wine" wineboot -i >/dev/null 2>&1 </dev/null
add_windows_faces "$WINEPREFIX" || {
    echo "test-windows: Wine's fonts are not installed (scripts/deps.sh windows)" >&2
    exit 1
}
booted=$(date +%s.%N)

status=0
# A suite that hangs is run once more, and only then: once in some 400 runs under a heavy load, a
# suite that had passed stayed in Wine's process exit until the timeout. A suite that fails, or
# hangs twice, still fails.
timeout 900 ctest --test-dir "$build_dir" --output-on-failure --timeout 120 -j "$(nproc)" \
    --repeat after-timeout:2 ||
    status=$?
stop_server
server_started=no

echo "test-windows: package check/install $(awk -v a="$started" -v b="$installed" \
    'BEGIN { printf "%.1f", b - a }') s, build $(awk -v a="$installed" -v b="$built" \
    'BEGIN { printf "%.1f", b - a }') s, Wine start $(awk -v a="$built" -v b="$booted" \
    'BEGIN { printf "%.1f", b - a }') s, tests $(elapsed_since "$booted") s," \
    "Windows part in all $(elapsed_since "$started") s"
exit "$status"
