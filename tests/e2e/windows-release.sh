#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Makes the Windows release with scripts/release-windows.sh in a build folder of its own, holds its
# unpacked folder to the release list, the setup program to its icon and version and both to the
# SHA256SUMS beside them, then shows
# that the check misses nothing: with any one listed file taken away, the folder must fail it.
# Skipped (77) when Qt for Windows has not been built on this machine (scripts/build-qt-windows.sh).
# Usage: windows-release.sh <build folder>
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=../../scripts/lib/common.sh
source "$top/scripts/lib/common.sh"
build=$1
list="$top/scripts/windows-release-files.txt"

# The skip says why the cache is not there or not used.
missing=$("$top/scripts/build-qt-windows.sh" --prefix 2>&1 >/dev/null) ||
    { echo "SKIP: no Qt for Windows on this machine (scripts/build-qt-windows.sh): $missing" >&2; exit 77; }
command -v x86_64-w64-mingw32-g++-posix >/dev/null ||
    { echo "SKIP: no mingw-w64 cross compiler (scripts/deps.sh windows)" >&2; exit 77; }

archive=$("$top/scripts/release-windows.sh" "$build" | tail -n 1)
# The stand-in browser the Wine run starts, built by the same cross build.
cmake --build "$build" --target orvane_recorder >/dev/null

make_workdir
work=$WORKDIR
(cd "$work" && cmake -E tar xf "$archive")
folder="$work/$(basename "$archive" .zip)"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
setup="$build/$(basename "$archive" .zip)-setup.exe"
"$top/scripts/check-windows-folder.sh" "$folder" "$list" "$version" "$setup"
# The sums beside them check both downloads, and name nothing else.
sums=$(cd "$build" && sha256sum -c SHA256SUMS) || { echo "FAIL: sha256sum -c SHA256SUMS: $sums" >&2; exit 1; }
[[ "$sums" == "$(basename "$archive"): OK"$'\n'"$(basename "$setup"): OK" ]] ||
    { echo "FAIL: SHA256SUMS checks \"$sums\", expected the zip and the setup program" >&2; exit 1; }

missed=()
while IFS= read -r entry; do
    [[ "$entry" == */ ]] && continue
    rm -rf "$work/less"
    cp -al "$folder" "$work/less"
    rm "$work/less/$entry"
    if "$top/scripts/check-windows-folder.sh" "$work/less" "$list" "$version" >/dev/null 2>&1; then
        missed+=("$entry")
    fi
done < <(list_entries "$list")
if ((${#missed[@]})); then
    echo "FAIL: the folder check passes without: ${missed[*]}" >&2
    exit 1
fi
echo "windows release: $archive ($(du -k "$archive" | cut -f1) KiB)," \
    "$setup ($(du -k "$setup" | cut -f1) KiB)"
