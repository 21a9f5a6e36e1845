#!/usr/bin/env bash
# Makes the release archive: a Release build of the program, installed as a self-contained
# launcher folder (Qt, its plug-ins and the libraries they load that a desktop may lack, the faces,
# the licences: cmake/linux-folder.cmake), checked by scripts/check-linux-folder.sh and packed by
# CPack into <build-dir>/orvane-launcher-<version>-<system>.tar.gz. Prints the archive's path as
# its last line.
#
#   scripts/release.sh [build-dir]     (default: build-release, the preset release's folder)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$top/build-release"}
# Absolute: cpack runs inside it.
mkdir -p "$build"
build=$(cd "$build" && pwd)

# Qt's Wayland plug-ins go into the folder; patchelf gives each library there its RUNPATH.
"$top/scripts/deps.sh" run qt6-wayland patchelf
# The preset release's settings in the folder asked for; a build preset would build in the
# preset's own folder, so the folder is built by name.
cmake -S "$top" --preset release -B "$build" >/dev/null
cmake --build "$build" --target orvanemenu
cd "$build"
archive=""
if cpack >"$build/cpack.out" 2>&1; then
    archive=$(sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' "$build/cpack.out")
fi
[[ -n "$archive" && -f "$archive" ]] || {
    cat "$build/cpack.out" >&2
    echo "release: cpack made no archive" >&2
    exit 1
}
# The folder as a player unpacks it, held to the desktop baseline before the archive is handed out.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
tar -xzf "$archive" -C "$unpacked"
"$top/scripts/check-linux-folder.sh" "$unpacked/$(basename "$archive" .tar.gz)" >&2 || {
    echo "release: the folder in $archive fails its check" >&2
    exit 1
}
echo "$archive"
