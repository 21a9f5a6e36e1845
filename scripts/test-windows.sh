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
# Debian keeps the 64-bit programs in /usr/lib/wine; its /usr/bin/wineserver wrapper adds -p0,
# which would let the server quit between tests.
first_of() {
    local candidate
    for candidate in "$@"; do
        if [[ -x $candidate ]]; then
            echo "$candidate"
            return
        fi
    done
    return 1
}
wine=$(first_of /usr/lib/wine/wine64 "$(command -v wine64)" "$(command -v wine)") || {
    echo "test-windows: Wine is not installed" >&2
    exit 1
}
wineserver=$(first_of /usr/lib/wine/wineserver64 "$(command -v wineserver)") || {
    echo "test-windows: Wine is not installed" >&2
    exit 1
}

server_started=no
stop_server() {
    if [[ $server_started == yes ]]; then
        timeout 60 "$wineserver" -k >/dev/null 2>&1 || true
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
    # The suites find Qt's DLLs and the compiler's runtime through Wine's search path, the
    # offscreen platform the fonts Wine ships (Tahoma among them) in their folder.
    to_windows() { echo "Z:${1//\//\\}"; }
    runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
    winpthread=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
    WINEPATH="$(to_windows "$qt/bin");$(to_windows "$runtime");$(to_windows "$winpthread")"
    QT_QPA_FONTDIR=$(to_windows /usr/share/wine/fonts)
    export WINEPATH QT_QPA_FONTDIR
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
server_started=yes
# A server left running for this prefix refuses a second one; it serves as well.
timeout 60 "$wineserver" -p >/dev/null 2>&1 </dev/null || true
timeout 300 "$wine" wineboot -i >/dev/null 2>&1 </dev/null
booted=$(date +%s.%N)

status=0
timeout 900 ctest --test-dir "$build_dir" --output-on-failure --timeout 120 -j "$(nproc)" ||
    status=$?
stop_server
server_started=no

echo "test-windows: package check/install $(awk -v a="$started" -v b="$installed" \
    'BEGIN { printf "%.1f", b - a }') s, build $(awk -v a="$installed" -v b="$built" \
    'BEGIN { printf "%.1f", b - a }') s, Wine start $(awk -v a="$built" -v b="$booted" \
    'BEGIN { printf "%.1f", b - a }') s, tests $(elapsed_since "$booted") s," \
    "Windows part in all $(elapsed_since "$started") s"
exit "$status"
