#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The folder check (scripts/check-linux-folder.sh) on the release archive as a player unpacks it:
# it passes there, and fails on copies of the folder with one fault each: a bundled library left
# out (one the program needs, one only Qt's libraries need, one only a plug-in needs), a library
# that only bundled libraries need left out of what the program or a plug-in names (which the
# loader would then look for on the system), the program's RUNPATH dropped or made an RPATH, a
# plug-in's RUNPATH dropped, HarfBuzz or FreeType bundled without the other, the program left
# alone with the libraries it needs gone, and every program and library gone.
# Usage: release-folder-check.sh <archive>
set -euo pipefail
# shellcheck source=../../scripts/lib/e2e.sh
source "$(dirname "$0")/../../scripts/lib/e2e.sh"
archive=$1
top=$(cd "$(dirname "$0")/../.." && pwd)
require_tools patchelf readelf
make_workdir
tar -xJf "$archive" -C "$WORKDIR"
folder="$WORKDIR/$(basename "$archive" .tar.xz)"
check="$top/scripts/check-linux-folder.sh"
"$check" "$folder" >"$WORKDIR/check.out" 2>&1 || fail "the folder fails its check: $(cat "$WORKDIR/check.out")"
note "the folder passes: $(cat "$WORKDIR/check.out")"

# One fault a line: what is done to a copy of the folder, and what the check must then report.
faults=(
    "rm lib/libQt6Widgets.so.6|orvanemenu needs libQt6Widgets.so.6"
    "rm lib/libdouble-conversion.so.3|lib/libQt6Core.so.6 needs libdouble-conversion.so.3"
    "rm lib/libxcb-icccm.so.4|needs libxcb-icccm.so.4"
    "rm lib/libQt6WaylandClient.so.6|plugins/platforms/libqwayland-generic.so needs libQt6WaylandClient.so.6"
    "patchelf --remove-needed libdouble-conversion.so.3 orvanemenu|lib/libQt6Core.so.6 needs libdouble-conversion.so.3, which is neither found in the folder through its RUNPATH, nor named by orvanemenu"
    "patchelf --remove-needed libxcb-icccm.so.4 plugins/platforms/libqxcb.so|lib/libQt6XcbQpa.so.6 needs libxcb-icccm.so.4, which is neither found in the folder through its RUNPATH, nor named by plugins/platforms/libqxcb.so"
    "patchelf --remove-rpath orvanemenu|the program's RUNPATH is \"\""
    "patchelf --force-rpath --set-rpath \$ORIGIN/lib orvanemenu|orvanemenu has an RPATH"
    "patchelf --remove-rpath plugins/platforms/libqxcb.so|plugins/platforms/libqxcb.so needs libQt6XcbQpa.so.6"
    "cp /usr/lib/x86_64-linux-gnu/libharfbuzz.so.0 lib/|carries lib/libharfbuzz.so.0 without lib/libfreetype.so.6"
    "cp /usr/lib/x86_64-linux-gnu/libfreetype.so.6 lib/|carries lib/libfreetype.so.6 without lib/libharfbuzz.so.0"
    "find . -type f ! -path ./orvanemenu -delete|orvanemenu needs libQt6Core.so.6"
    "find . -type f ( -name orvanemenu -o -name *.so* ) -delete|the folder holds no program or library"
)
for fault in "${faults[@]}"; do
    action=${fault%%|*} report=${fault#*|}
    copy="$WORKDIR/copy"
    rm -rf "$copy"
    # Linked, not copied, but for the file an action changes in place.
    cp -al "$folder" "$copy"
    read -r -a words <<<"$action"
    [[ "${words[0]}" != patchelf ]] || cp --remove-destination "$folder/${words[-1]}" "$copy/${words[-1]}"
    (cd "$copy" && "${words[@]}") || fail "could not plant \"$action\""
    if "$check" "$copy" >"$WORKDIR/check.out" 2>&1; then
        fail "the check passed after \"$action\""
    fi
    grep -qF "$report" "$WORKDIR/check.out" ||
        fail "after \"$action\" the check did not report \"$report\": $(cat "$WORKDIR/check.out")"
    note "fails after \"$action\""
done
note "done"
