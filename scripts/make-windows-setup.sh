#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Makes the Windows setup program (resources/setup.nsi, compiled with NSIS's makensis) that
# installs a laid-out Windows launcher folder, as <out-dir>/<folder name>-setup.exe. What setup
# installs and what its uninstaller removes are both made from the release list, so the two cannot
# drift apart; the uninstaller removes folders only once empty, deepest first, so that whatever
# the player added stays. Prints the setup program's path last.
#
#   scripts/make-windows-setup.sh <launcher folder> <release file list> <version> <out-dir>
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=lib/common.sh
source "$top/scripts/lib/common.sh"
if [[ $# -ne 4 ]]; then
    echo "usage: $0 <launcher folder> <release file list> <version> <out-dir>" >&2
    exit 2
fi
folder=$(cd "$1" && pwd) list=$2 version=$3 out=$4
command -v makensis >/dev/null ||
    { echo "make-windows-setup: makensis is not installed (scripts/deps.sh windows)" >&2; exit 1; }

# makensis reads everything from one work folder: the script, the pictures, the file macros and,
# through a link, the launcher folder. Nothing of the caller's paths reaches an NSIS string.
make_workdir
work=$WORKDIR
ln -s "$folder" "$work/launcher"
cp "$top/resources/setup.nsi" "$top/resources/setup-sidebar.bmp" "$top/resources/icon/orvane.ico" \
    "$work/"
# Setup holds the time of each file it writes, the sidebar picture its pages show among them.
# scripts/release-windows.sh gives the launcher folder's files the commit's time and sets
# SOURCE_DATE_EPOCH to it: these copies take it too, not the time they were made, so that one
# commit makes the same setup program whenever it is built.
if [[ -n "${SOURCE_DATE_EPOCH:-}" ]]; then
    touch -h -d "@$SOURCE_DATE_EPOCH" "$work"/*
fi

# The Windows path of a list entry below the installation folder.
installed_path() { # <list entry, or "" for the folder itself>
    local path=${1%/}
    if [[ -z "$path" ]]; then
        # shellcheck disable=SC2016 # NSIS's variable, written as it stands
        echo '$INSTDIR'
    else
        echo "\$INSTDIR\\${path//\//\\}"
    fi
}
entries=()
while IFS= read -r entry; do
    # Every name is written into NSIS strings as it stands.
    [[ "$entry" =~ ^[A-Za-z0-9._+/-]+$ ]] ||
        { echo "make-windows-setup: $entry cannot be named in the setup script" >&2; exit 1; }
    entries+=("$entry")
done < <(list_entries "$list")
{
    echo '!macro InstallFiles'
    for entry in "${entries[@]}"; do
        if [[ "$entry" == */ ]]; then
            echo "    CreateDirectory \"$(installed_path "$entry")\""
        else
            parent=$(dirname "$entry")
            [[ "$parent" == . ]] && parent=""
            echo "    SetOutPath \"$(installed_path "$parent")\""
            echo "    File \"launcher/$entry\""
        fi
    done
    echo '!macroend'
    echo '!macro UninstallFiles'
    for entry in "${entries[@]}"; do
        [[ "$entry" == */ ]] || echo "    Delete \"$(installed_path "$entry")\""
    done
    for entry in $(printf '%s\n' "${entries[@]}" | grep '/$' | sort -r); do
        echo "    RMDir \"$(installed_path "$entry")\""
    done
    echo '!macroend'
} >"$work/setup-files.nsh"

name="$(basename "$folder")-setup.exe"
(cd "$work" && makensis -V2 -WX -DVERSION="$version" -DOUTFILE="$name" setup.nsi) >&2
mkdir -p "$out"
mv "$work/$name" "$out/$name"
echo "$out/$name"
