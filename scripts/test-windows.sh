#!/usr/bin/env bash
# Cross-builds the platform layer and its tests for Windows with mingw-w64 and runs them under
# Wine. Standalone: installs what is missing, then configure, build, CTest. Exit status: CTest's
# (or the failing step's).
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

# --- packages: dpkg -s first, so that a machine that has them pays nothing -----------------------
packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix wine64 wine cmake ninja-build
    googletest)
missing=()
for package in "${packages[@]}"; do
    dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
if [[ ${#missing[@]} -gt 0 ]]; then
    echo "test-windows: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    timeout 300 apt-get update -qq
    timeout 600 apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
installed=$(date +%s.%N)
echo "test-windows: packages ready after $(elapsed_since "$started") s"

# --- Wine: a prefix of the build's own, quiet, with no Mono or Gecko installer prompts -----------
# Wine maps file names through the locale: without a UTF-8 one (a fresh Debian sets no LANG) the
# suites' non-ASCII file names cannot be created.
export LC_ALL=C.UTF-8
export WINEPREFIX="$build_dir/wineprefix"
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
timeout 300 cmake -S "$source_dir" -B "$build_dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-x86_64.cmake" \
    -DORVANE_PLATFORM_ONLY=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
timeout 900 cmake --build "$build_dir"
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
