#!/usr/bin/env bash
# Installs a build into a fresh folder with `cmake --install` and checks the launcher folder it
# lays out: the program, the sample volume, the players' guide (byte for byte the source's) and
# the desktop menu entry with its icon, and nothing else. Usage: install-layout.sh <build folder> <guide source>
set -euo pipefail
build=$1 guide=$2
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

cmake --install "$build" --prefix "$folder" >/dev/null
listing=$(cd "$folder" && ls -A | sort | tr '\n' ' ')
if [[ "$listing" != "ambertides orvanemenu orvanemenu.desktop orvanemenu.png readme.txt " ]]; then
    echo "FAIL: the install folder holds: $listing" >&2
    exit 1
fi
cmp "$guide" "$folder/readme.txt" || { echo "FAIL: readme.txt differs from $guide" >&2; exit 1; }
[[ -x "$folder/orvanemenu" && -f "$folder/ambertides/start.html" ]] ||
    { echo "FAIL: no program or no start page in the install folder" >&2; exit 1; }
echo "install folder: $listing"
