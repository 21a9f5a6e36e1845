#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Checks a Windows launcher folder before it is packed and after it is unpacked: it holds exactly
# the files of the release list; every DLL that a program or plug-in in it imports is either in
# the folder or part of Windows; the program carries its icon and a version record of the
# project's version, and so does the setup program when one is given; the players' guide and the
# licence texts have CR LF line ends, and each licence text is the one it is named for. Prints each
# fault and exits 1.
#
#   scripts/check-windows-folder.sh <folder> <release file list> <version> [setup program]
set -euo pipefail
# shellcheck source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
if [[ $# -ne 3 && $# -ne 4 ]]; then
    echo "usage: $0 <folder> <release file list> <version> [setup program]" >&2
    exit 2
fi
folder=$1 list=$2 version=$3 setup=${4:-}
objdump=x86_64-w64-mingw32-objdump
faults=0
fault() {
    echo "FAIL: $*" >&2
    faults=$((faults + 1))
}

check_folder_list "$folder" "$list" || fault "the folder differs from $list (< expected, > actual)"

# The DLLs of Windows itself (10 and later, as Qt 6 requires) that Qt and the program import; anything else has to
# be beside the program, where Windows looks first.
system_dlls=" advapi32.dll comdlg32.dll d3d11.dll d3d9.dll dwmapi.dll dwrite.dll dxgi.dll gdi32.dll
    imm32.dll kernel32.dll msvcrt.dll netapi32.dll ole32.dll oleaut32.dll setupapi.dll shell32.dll
    shlwapi.dll user32.dll userenv.dll uxtheme.dll version.dll winmm.dll wtsapi32.dll ws2_32.dll
    authz.dll mpr.dll d2d1.dll shcore.dll "
system_dlls=${system_dlls//$'\n'/ }
beside=" $(cd "$folder" && find . -maxdepth 1 -iname '*.dll' -printf '%f ' | tr '[:upper:]' '[:lower:]') "
while IFS= read -r -d '' binary; do
    while read -r dll; do
        dll=${dll,,}
        # api-ms-win-* names are API sets: the loader maps them to Windows' own DLLs (Qt 6 needs
        # Windows 10, which has all it imports).
        [[ "$dll" == api-ms-win-* || "$system_dlls" == *" $dll "* || "$beside" == *" $dll "* ]] ||
            fault "${binary#"$folder"/} needs $dll, which is neither in the folder nor part of Windows"
    done < <("$objdump" -p "$binary" | sed -n 's/^[[:space:]]*DLL Name: //p')
done < <(find "$folder" -type f \( -iname '*.dll' -o -iname '*.exe' \) -print0)

# A program carries the product's icon and a version record of the project's version.
check_icon_and_version() { # <program>
    local name types
    name=$(basename "$1")
    # Resource types at the top of the resource tree: 14 an icon group, 16 a version record.
    types=$("$objdump" -p "$1" | sed -n 's/^[0-9a-f]*   Entry: ID: 0x0*\([0-9a-f]*\),.*/\1/p')
    grep -qx e <<<"$types" || fault "$name has no icon"
    grep -qx 10 <<<"$types" || fault "$name has no version record"
    strings -el "$1" | grep -A1 -x FileVersion | grep -qx "$version" ||
        fault "$name's version record does not say $version"
}
[[ ! -f "$folder/orvanemenu.exe" ]] || check_icon_and_version "$folder/orvanemenu.exe"
if [[ -n "$setup" ]]; then
    if [[ -f "$setup" ]]; then
        check_icon_and_version "$setup"
    else
        fault "there is no setup program at $setup"
    fi
fi
# The texts a player reads in Notepad: every line ends in CR LF, no LF without its CR, no line
# left without an end.
for text in "$folder/readme.txt" "$folder"/licenses/*.txt; do
    [[ -f "$text" ]] || continue
    name=${text#"$folder"/}
    [[ -s "$text" ]] || fault "$name is empty"
    if LC_ALL=C grep -q $'[^\r]$' "$text" || grep -q '^$' "$text" || [[ -n "$(tail -c1 "$text")" ]]; then
        fault "$name has lines that do not end in CR LF"
    fi
done
# Each licence is the text it is named for, as Debian ships it, and Qt's note names Qt's licence.
for licence in GPL-3 LGPL-3; do
    text="$folder/licenses/$licence.txt"
    [[ ! -f "$text" ]] || cmp -s <(tr -d '\r' <"$text") "/usr/share/common-licenses/$licence" ||
        fault "licenses/$licence.txt is not the text of /usr/share/common-licenses/$licence"
done
text="$folder/licenses/qt.txt"
[[ ! -f "$text" ]] || tr -d '\r' <"$text" | tr '\n' ' ' |
    grep -q '^This launcher uses Qt .* under the GNU Lesser General Public License version 3 ' ||
    fault "licenses/qt.txt does not say that the launcher uses Qt under the LGPL version 3"
((faults == 0)) || exit 1
echo "check-windows-folder: $folder holds the release list and everything it loads"
