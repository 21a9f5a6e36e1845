#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Makes the Windows release: the launcher cross-built in Release mode against Qt for Windows
# (scripts/build-qt-windows.sh builds that once, about 40 minutes, and reuses it after), laid out
# as one launcher folder with the Qt DLLs, plug-ins and compiler runtime the program loads, checked
# against scripts/windows-release-files.txt and packed as
# <build-dir>/orvane-launcher-<version>-windows-x86_64.zip, and installed by the setup program
# <build-dir>/orvane-launcher-<version>-windows-x86_64-setup.exe (resources/setup.nsi, made with
# NSIS), the SHA-256 of both in <build-dir>/SHA256SUMS. Prints the archive's path last.
#
# Both are the same byte for byte wherever and whenever one commit is built on the same system:
# every time in them is the commit's (SOURCE_DATE_EPOCH, if set, instead), in the resource data
# rcc compiles in, the PE header strip writes into each program and DLL, the zip's entries and the
# files setup installs; the zip holds its names in order, with no owner and normalised modes.
#
#   scripts/release-windows.sh [build-dir]   (default: build-windows-release, the preset's folder)
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=lib/common.sh
source "$top/scripts/lib/common.sh"
build=${1:-"$top/build-windows-release"}
list="$top/scripts/windows-release-files.txt"
started=$(date +%s)

# Its progress goes to the terminal; its last line is where Qt is.
qt=$("$top/scripts/build-qt-windows.sh" | tee /dev/stderr | tail -n 1)
# Info-ZIP's zip packs the zip; git tells the commit's time.
"$top/scripts/deps.sh" windows zip git
qt_ready=$(date +%s)
# rcc stores it as each picture's time, and binutils writes it into the PE header of every file it
# links or strips, where the time of the build would stand otherwise.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$top" log -1 --format=%ct)}
export SOURCE_DATE_EPOCH

# The preset windows-release in the folder asked for: Qt's toolchain file, found through
# ORVANE_QT_WINDOWS, finds Qt and chain-loads the project's own cross toolchain. A release has no
# test suites, so it needs no GoogleTest built for Windows.
ORVANE_QT_WINDOWS=$qt cmake -S "$top" --preset windows-release -B "$build" >/dev/null
# The build does not know that the time changed: in a folder built before, rcc's output would keep
# the earlier time. Without it, rcc runs again, and the program is linked again with its data.
find "$build" -path '*/.rcc/qrc_*.cpp' -delete
cmake --build "$build" --target orvanemenu
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name="orvane-launcher-$version-windows-x86_64"

stage="$build/stage"
folder="$stage/$name"
rm -rf "$stage"
cmake --install "$build" --prefix "$folder" --strip >/dev/null

# Everything on the list that the install did not lay out comes from Qt or from the compiler.
compiler=x86_64-w64-mingw32-g++-posix
qt_version=$(basename "$qt")
qt_version=${qt_version#qt-}
qt_version=${qt_version%%-*}
while IFS= read -r entry; do
    [[ -e "$folder/$entry" ]] && continue
    target="$folder/$entry"
    if [[ "$entry" == */ ]]; then
        mkdir -p "$target"
        continue
    fi
    mkdir -p "$(dirname "$target")"
    case "$entry" in
    licenses/GPL-3.txt | licenses/LGPL-3.txt)
        base=${entry#licenses/}
        sed 's/$/\r/' "/usr/share/common-licenses/${base%.txt}" >"$target"
        ;;
    licenses/qt.txt)
        printf '%s\r\n' \
            "This launcher uses Qt $qt_version, (c) The Qt Company Ltd. and other contributors," \
            "under the GNU Lesser General Public License version 3 (LGPL-3.txt, which adds to" \
            "GPL-3.txt). Qt is built unchanged from the source of Debian's package qt6-base" \
            "$(dpkg-query -W -f='${Version}' qt6-base-dev-tools), available from" \
            "https://packages.debian.org/source/qt6-base or https://download.qt.io/." \
            "Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll and the folders platforms and styles may be" \
            "replaced with your own build of Qt $qt_version for MinGW x86-64." >"$target"
        ;;
    *.dll)
        source=""
        for candidate in "$qt/bin/$entry" "$qt/plugins/$entry" \
            "$("$compiler" -print-file-name="$entry")"; do
            if [[ -f "$candidate" ]]; then
                source=$candidate
                break
            fi
        done
        [[ -n "$source" ]] || { echo "release-windows: no $entry in Qt or the compiler" >&2; exit 1; }
        x86_64-w64-mingw32-strip --strip-unneeded -o "$target" "$source"
        ;;
    *)
        echo "release-windows: nothing provides $entry" >&2
        exit 1
        ;;
    esac
done < <(list_entries "$list")

"$top/scripts/check-windows-folder.sh" "$folder" "$list" "$version" >&2
archive="$build/$name.zip"
rm -f "$archive" "$build/SHA256SUMS"
# Both the zip and setup take each file's time and mode from the folder, where they are the
# install's (the build's or a clone's checkout time) and the umask's.
chmod -R a+rX,go-w "$folder"
find "$folder" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
# Names in order, not in the file system's; -X leaves out the owner and the times a zip can hold
# beside its DOS time, which is the commit's in UTC.
(cd "$stage" && find "$name" | LC_ALL=C sort | TZ=UTC zip -q -X -@ "$archive")

# The setup program, which installs the same folder.
setup=$("$top/scripts/make-windows-setup.sh" "$folder" "$list" "$version" "$build" | tail -n 1)

# Their sums beside them, as sha256sum writes them, for `sha256sum -c SHA256SUMS`.
(cd "$build" && sha256sum "$(basename "$archive")" "$(basename "$setup")" >SHA256SUMS)

echo "release-windows: Qt ready after $((qt_ready - started)) s, launcher built, packed and" \
    "its setup made in $(($(date +%s) - qt_ready)) s" >&2
echo "release-windows: setup program $setup" >&2
echo "$archive"
