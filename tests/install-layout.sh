#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Installs a build into a fresh folder with `cmake --install` and checks the launcher folder it
# lays out: exactly the files of the release list (the archive packs this same folder), with the
# players' guide byte for byte the source's.
# Usage: install-layout.sh <build folder> <guide source> <expected file list>
set -euo pipefail
# shellcheck source=../scripts/lib/common.sh
source "$(dirname "$0")/../scripts/lib/common.sh"
build=$1 guide=$2 expected_list=$3
make_workdir
folder=$WORKDIR

cmake --install "$build" --prefix "$folder" >/dev/null
check_folder_list "$folder" "$expected_list" || {
    echo "FAIL: the install folder differs from $expected_list (< expected, > actual)" >&2
    exit 1
}
cmp "$guide" "$folder/readme.txt" || { echo "FAIL: readme.txt differs from $guide" >&2; exit 1; }
for program in orvanemenu install-menu-entry; do
    [[ -x "$folder/$program" ]] || { echo "FAIL: $program is not executable" >&2; exit 1; }
done
echo "install folder: $(folder_entries "$folder" | paste -sd " ")"
