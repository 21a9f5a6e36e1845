#!/usr/bin/env bash
# Makes the release archive: a Release build of the program, installed as a self-contained
# launcher folder (Qt, its plug-ins and the libraries they load that a desktop may lack, the faces,
# the licences: cmake/linux-folder.cmake), checked by scripts/check-linux-folder.sh and packed into
# <build-dir>/orvane-launcher-<version>-<system>.tar.xz, with its SHA-256 in <build-dir>/SHA256SUMS
# (as sha256sum writes it, so that `sha256sum -c SHA256SUMS` checks a download). Prints the
# archive's path as its last line.
#
# The archive is the same byte for byte wherever and whenever one commit is built on the same
# system, from any clone of it: every time in it is the commit's (SOURCE_DATE_EPOCH, if set,
# instead), the entries' and the one rcc stores for each picture compiled into the program; every
# entry has root as its owner and the same permissions, in the order of the names, and xz packs
# it in one thread. The program's build ID is a hash of its own bytes, so it follows.
#
#   scripts/release.sh [build-dir]     (default: build-release, the preset release's folder)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$top/build-release"}
# Absolute: the folder is installed from inside it.
mkdir -p "$build"
build=$(cd "$build" && pwd)

# Qt's Wayland plug-ins go into the folder; patchelf names the libraries there in the program and
# the plug-ins, and gives the plug-ins their RUNPATH; xz packs the archive; git tells the commit's
# time.
"$top/scripts/deps.sh" run qt6-wayland patchelf xz-utils git
# The preset release's settings in the folder asked for; a build preset would build in the
# preset's own folder, so the folder is built by name.
cmake -S "$top" --preset release -B "$build" >/dev/null
# rcc stores it as each picture's time, which would otherwise be the file's, a clone's checkout
# time. The build does not know that it changed: in a folder built before, rcc's output would keep
# the earlier time, so rcc runs again, and the program is linked again with its data.
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$top" log -1 --format=%ct)}
export SOURCE_DATE_EPOCH=$epoch
find "$build" -path '*/.rcc/qrc_*.cpp' -delete
cmake --build "$build" --target orvanemenu
# The release's name, as the build gives it to CPack.
name=$(sed -n 's/^set(CPACK_PACKAGE_FILE_NAME "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
[[ -n "$name" ]] || {
    echo "release: no CPACK_PACKAGE_FILE_NAME in $build/CPackConfig.cmake" >&2
    exit 1
}
stage="$build/folder"
rm -rf "$stage"
cmake --install "$build" --strip --prefix "$stage/$name" >"$build/install.out" 2>&1 || {
    cat "$build/install.out" >&2
    echo "release: the folder could not be installed" >&2
    exit 1
}
archive="$build/$name.tar.xz"
rm -f "$archive" "$build/SHA256SUMS"
tar -C "$stage" --sort=name --format=gnu --mtime="@$epoch" --owner=root:0 --group=root:0 \
    --mode='a+rX,go-w' -cf - "$name" | xz -9 --threads=1 >"$archive"

# The folder as a player unpacks it, held to the desktop baseline before the archive is handed out.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
tar -xJf "$archive" -C "$unpacked"
"$top/scripts/check-linux-folder.sh" "$unpacked/$name" >&2 || {
    echo "release: the folder in $archive fails its check" >&2
    exit 1
}
(cd "$build" && sha256sum "$name.tar.xz" >SHA256SUMS)
echo "$archive"
