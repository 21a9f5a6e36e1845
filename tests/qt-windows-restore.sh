#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# A saved cache of Qt for Windows (a .tar.xz of its folder, as CI keeps one) is restored only when
# it unpacks whole into the folder this build uses and its completion marker is this build's;
# anything else is refused with its reason and leaves the cache as it was, a complete cache
# already there included. The archives are small stand-ins holding the files the check looks
# for, so this runs on every machine with Qt's host tools.
# Usage: qt-windows-restore.sh <scripts/build-qt-windows.sh>
set -euo pipefail
# shellcheck source=../scripts/lib/common.sh
source "$(dirname "$0")/../scripts/lib/common.sh"
script=$1
marker=$("$script" --marker) || { echo "FAIL: no marker (are Qt's host tools installed?)" >&2; exit 1; }
version=$(head -n 1 <<<"$marker" | cut -d' ' -f2)
upstream=${version%%+*}
upstream=${upstream%-*}
name=qt-$upstream-windows-x86_64

make_workdir
work=$WORKDIR
export ORVANE_CACHE_DIR="$work/cache"
failures=0

# A stand-in cache folder: the files the launcher's builds need and the marker.
make_tree() { # <folder>
    mkdir -p "$1/bin" "$1/plugins/platforms" "$1/lib/cmake/Qt6"
    touch "$1/bin/Qt6Widgets.dll" "$1/plugins/platforms/qwindows.dll" \
        "$1/lib/cmake/Qt6/qt.toolchain.cmake"
    printf '%s\n' "$marker" >"$1/orvane-qt-complete"
}

# Packs a stand-in as <folder name>, after `damage` has been applied to it inside `tree`.
make_archive() { # <archive> <folder name> <damage command...>
    local archive=$1 folder=$2
    shift 2
    rm -rf "$work/tree"
    make_tree "$work/tree/$folder"
    (cd "$work/tree" && "$@")
    tar -C "$work/tree" -cJf "$archive" "$folder"
}

# <expected: restored|refused> <what> <reason the refusal must give, or -> <archive>. A marker of
# another build is refused naming the first line it has that this build's lacks and the first this
# build's has that it lacks, so that the reason says what differs.
check() {
    local expected=$1 what=$2 reason=$3 archive=$4 got=refused output
    if output=$("$script" --restore "$archive" 2>&1) &&
        [[ "$("$script" --prefix 2>/dev/null)" == "$ORVANE_CACHE_DIR/$name" ]]; then
        got=restored
    fi
    if [[ "$got" != "$expected" ]]; then
        echo "FAIL: $what: $got, expected $expected: $output" >&2
        failures=$((failures + 1))
    elif [[ "$reason" != - && "$output" != *"$reason"* ]]; then
        echo "FAIL: $what: refused without saying \"$reason\": $output" >&2
        failures=$((failures + 1))
    elif compgen -G "$ORVANE_CACHE_DIR/.restore.*" >/dev/null; then
        echo "FAIL: $what: a staging folder was left in the cache" >&2
        failures=$((failures + 1))
    else
        echo "ok: $what: $got${output:+ ($(tail -n 1 <<<"$output"))}"
    fi
}

fresh_cache() {
    rm -rf "$ORVANE_CACHE_DIR"
    mkdir -p "$ORVANE_CACHE_DIR"
}

good="$work/good.tar.xz"
make_archive "$good" "$name" true

fresh_cache
check restored "a complete cache of this build" - "$good"
fresh_cache
mkdir -p "$ORVANE_CACHE_DIR/$name/bin"
check restored "the same over a build cut short" - "$good"

make_archive "$work/other-options.tar.xz" "$name" sed -i '$a -DFEATURE_widgets=OFF' \
    "$name/orvane-qt-complete"
make_archive "$work/other-version.tar.xz" "$name" sed -i '1s/.*/qt6-base 6.0.0+dfsg-1/' \
    "$name/orvane-qt-complete"
make_archive "$work/option-left-out.tar.xz" "$name" sed -i '/^-DFEATURE_sql=OFF$/d' \
    "$name/orvane-qt-complete"
make_archive "$work/no-marker.tar.xz" "$name" rm "$name/orvane-qt-complete"
make_archive "$work/no-widgets.tar.xz" "$name" rm "$name/bin/Qt6Widgets.dll"
make_archive "$work/other-folder.tar.xz" qt-6.0.0-windows-x86_64 true
head -c "$(($(stat -c %s "$good") / 2))" "$good" >"$work/cut-short.tar.xz"
echo "not an archive" >"$work/text.tar.xz"

# Each refusal from an empty cache, then from one already restored, which must stay complete.
for start in empty complete; do
    while IFS='|' read -r what reason archive; do
        fresh_cache
        [[ $start == complete ]] && "$script" --restore "$good" >/dev/null
        if [[ $start == empty ]]; then
            check refused "$what" "$reason" "$work/$archive"
        elif [[ "$("$script" --prefix 2>/dev/null)" != "$ORVANE_CACHE_DIR/$name" ]] ||
            ! "$script" --restore "$work/$archive" >/dev/null 2>&1; then
            echo "FAIL: $what: the complete cache already there was not kept" >&2
            failures=$((failures + 1))
        fi
    done <<EOF
built with other options|of another build than qt6-base $version with this script's options (it has "-DFEATURE_widgets=OFF")|other-options.tar.xz
built without one of the options|of another build than qt6-base $version with this script's options (not "-DFEATURE_sql=OFF")|option-left-out.tar.xz
another Qt version|of another build than qt6-base $version with this script's options (it has "qt6-base 6.0.0+dfsg-1", not "qt6-base $version")|other-version.tar.xz
no completion marker (a build cut short)|no completion marker|no-marker.tar.xz
Qt6Widgets.dll missing|lacks bin/Qt6Widgets.dll|no-widgets.tar.xz
the folder of another version|holds no folder $name|other-folder.tar.xz
an archive cut short|could not be unpacked|cut-short.tar.xz
not an archive|could not be unpacked|text.tar.xz
no such file|no such file|missing.tar.xz
EOF
done
((failures == 0))
