#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The cache of Qt for Windows is used only when complete: a copy of the machine's cache is found
# as it is, and not once a file the launcher loads is gone, its completion marker is missing, or
# the marker names another Qt version or other build options; a missing cache is reported, not
# guessed at. Skipped (77) when Qt for Windows has not been built here.
# Usage: qt-windows-cache.sh <scripts/build-qt-windows.sh>
set -euo pipefail
# shellcheck source=../scripts/lib/common.sh
source "$(dirname "$0")/../scripts/lib/common.sh"
script=$1
real=$("$script" --prefix 2>/dev/null) || { echo "SKIP: no Qt for Windows on this machine" >&2; exit 77; }

make_workdir
work=$WORKDIR
export ORVANE_CACHE_DIR="$work/cache"
copy="$ORVANE_CACHE_DIR/$(basename "$real")"
marker=orvane-qt-complete
failures=0

# A fresh copy of the real cache (hard links: only names are made), then `damage` applied to it.
check() { # <expected: found|refused> <what> <damage command...>
    local expected=$1 what=$2 found=refused
    shift 2
    rm -rf "$ORVANE_CACHE_DIR"
    mkdir -p "$ORVANE_CACHE_DIR"
    cp -al "$real" "$copy"
    # The marker is replaced, never edited through a link to the real one.
    cp --remove-destination "$real/$marker" "$copy/$marker"
    "$@"
    if [[ "$("$script" --prefix 2>/dev/null)" == "$copy" ]]; then
        found=found
    fi
    if [[ "$found" != "$expected" ]]; then
        echo "FAIL: $what: the cache was $found, expected $expected" >&2
        failures=$((failures + 1))
    else
        echo "ok: $what: $found"
    fi
}

check found "a complete cache" true
check refused "no cache" rm -rf "$copy"
check refused "no completion marker (a build cut short)" rm "$copy/$marker"
check refused "Qt6Widgets.dll missing" rm "$copy/bin/Qt6Widgets.dll"
check refused "the Windows platform plug-in missing" rm "$copy/plugins/platforms/qwindows.dll"
check refused "another Qt version" sed -i '1s/.*/qt6-base 6.0.0+dfsg-1/' "$copy/$marker"
check refused "other build options" sed -i '$a -DFEATURE_widgets=OFF' "$copy/$marker"
((failures == 0))
