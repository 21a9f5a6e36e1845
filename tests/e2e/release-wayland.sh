#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The release folder's program, not the build's, as a native Wayland client on GNOME's compositor
# run headless (desktop-session.sh atspi-wayland, which copies the whole folder): a first run
# through AT-SPI to a launch, with Qt and its Wayland plug-in mapped from the folder, no X11
# plug-in loaded, and nothing printed.
# Usage: release-wayland.sh <archive> <ambertides volume folder>
set -euo pipefail
# shellcheck source=../../scripts/lib/e2e.sh
source "$(dirname "$0")/../../scripts/lib/e2e.sh"
archive=$1 volume=$2
# In a container (CI runs the test command in one too) the watcher below never found the program,
# though its Wayland run itself passed: what /proc shows across the chroot and the session's
# private mount namespace differs from the machine's. The run belongs to the machine itself.
[[ -z "${ORVANE_CONTAINER:-}" ]] ||
    skip "this is a container: the release folder's Wayland run is made on the machine itself"
here=$(cd "$(dirname "$0")" && pwd)
make_workdir
tar -xJf "$archive" -C "$WORKDIR"
folder="$WORKDIR/$(basename "$archive" .tar.xz)"

# The session copies the folder into its own work folder as "launcher folder", made inside this
# one, so that only this run's program is watched, not another run's on the same machine; while
# the program runs there, its memory map is kept.
maps="$WORKDIR/maps"
watch_maps() {
    local pid exe
    while :; do
        for pid in $(ls /proc | grep '^[0-9]\+$'); do
            exe=$(readlink "/proc/$pid/exe" 2>/dev/null) || continue
            [[ "$exe" == "$WORKDIR"/*/"launcher folder/orvanemenu" && -f "${exe%/*}/qt.conf" ]] || continue
            grep -q 'libQt6WaylandClient\.so' "/proc/$pid/maps" 2>/dev/null &&
                cp "/proc/$pid/maps" "$maps.new" 2>/dev/null && mv "$maps.new" "$maps"
        done
        sleep 0.5
    done
}
watch_maps &
on_exit stop_process $!

status=0
messages="$WORKDIR/program messages"
TMPDIR="$WORKDIR" ORVANE_SESSION_MESSAGES="$messages" \
    bash "$here/desktop-session.sh" atspi-wayland "$folder/orvanemenu" "$volume" || status=$?
((status == 0)) || exit "$status"
# A clean start and run print nothing: a warning there (a plug-in Qt looks for and the folder
# lacks) is what a player sees in a terminal, and a sign of something missing.
[[ -f "$messages" ]] || fail "the session did not hand over what the program printed"
[[ ! -s "$messages" ]] || fail "the program printed on a clean run:
$(cat "$messages")"
note "the program printed nothing"
[[ -s "$maps" ]] || fail "the release folder's program was never seen with Qt's Wayland client loaded"
mapped=$(awk '$6 ~ /^\// { $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' "$maps" | sort -u)
# The Wayland platform plug-in is the folder's one, libqwayland-generic.so: the name Debian 12's
# Qt 6.4, which the release is built with, gives it (Debian 13's Qt 6.8 still does), and the one
# the folder's file list and its check hold. Its EGL sibling, libqwayland-egl.so, is not carried.
# The client-buffer integration the platform plug-in loads as the first window shows comes from
# the folder too, and with it Qt's window frame.
for file in lib/libQt6Core.so.6 lib/libQt6WaylandClient.so.6 \
    plugins/platforms/libqwayland-generic.so plugins/wayland-shell-integration/libxdg-shell.so \
    plugins/wayland-graphics-integration-client/libqt-plugin-wayland-egl.so \
    plugins/wayland-decoration-client/libbradient.so; do
    grep -q "/launcher folder/$file\$" <<<"$mapped" ||
        fail "$file is not mapped from the release folder: $(grep -F /plugins/ <<<"$mapped")"
done
! grep -q 'libqxcb\.so' <<<"$mapped" || fail "the X11 plug-in was loaded"
foreign=$(grep -iE 'qt6|/plugins/' <<<"$mapped" | grep -v '/launcher folder/' || true)
[[ -z "$foreign" ]] || fail "another Qt's files are mapped: $foreign"
note "Qt and its Wayland plug-ins mapped from the release folder"
