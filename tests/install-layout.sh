#!/usr/bin/env bash
# Installs a build into a fresh folder with `cmake --install` and checks the launcher folder it
# lays out: exactly the files of the release list (the archive packs this same folder), with the
# players' guide byte for byte the source's.
# Usage: install-layout.sh <build folder> <guide source> <expected file list>
set -euo pipefail
build=$1 guide=$2 expected_list=$3
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

cmake --install "$build" --prefix "$folder" >/dev/null
actual=$(cd "$folder" && find . -mindepth 1 \( -type d -printf '%P/\n' -o -printf '%P\n' \) |
    LC_ALL=C sort)
expected=$(sed -e '/^#/d' -e '/^$/d' "$expected_list" | LC_ALL=C sort)
if [[ "$actual" != "$expected" ]]; then
    diff <(echo "$expected") <(echo "$actual") >&2 || true
    echo "FAIL: the install folder differs from $expected_list (< expected, > actual)" >&2
    exit 1
fi
cmp "$guide" "$folder/readme.txt" || { echo "FAIL: readme.txt differs from $guide" >&2; exit 1; }
[[ -x "$folder/orvanemenu" ]] || { echo "FAIL: the program is not executable" >&2; exit 1; }
echo "install folder: $(echo $actual)"
