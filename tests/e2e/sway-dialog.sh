#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# A first run as a native Wayland client under a tiling compositor, sway, run headless: the
# wizard must come up floating over the console, at its own size, with the keyboard focus, not
# tiled beside or behind it. sway tiles every window that it is not told is a dialog (a window with
# a parent) or of a fixed size.
# Usage: sway-dialog.sh <orvanemenu> <ambertides volume folder>
set -euo pipefail
# shellcheck source=../../scripts/lib/e2e.sh
source "$(dirname "$0")/../../scripts/lib/e2e.sh"
load_facts
program=$1 volume=$2
for tool in sway swaymsg python3 setpriv; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/deps.sh test)"
done
make_workdir
prepare_first_run "$program" "$volume"
# sway refuses to run as the superuser: it and the program run as the player, whose home is their
# runtime folder, in a launcher folder the player may write in.
prepare_player
chown -R "$PLAYER" "$launcher"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM SWAYSOCK

# The headless back end with one 1024x768 output, drawn in software, with no input devices; the
# configuration sets the output alone (no bar, nothing else on the screen).
printf 'output HEADLESS-1 resolution %sx%s\n' "$SCREEN_WIDTH" "$SCREEN_HEIGHT" >"$WORKDIR/sway.conf"
as_player env WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$WORKDIR/sway.conf" >"$WORKDIR/sway.log" 2>&1 &
sway_pid=$!
on_exit stop_process "$sway_pid"
# As the player sees it, sway's control socket in the runtime folder.
for ((tries = 0; ; ++tries)); do
    socket=$(find "$PLAYER_HOME" -maxdepth 1 -name 'sway-ipc.*.sock' -type s | head -n 1)
    [[ -n "$socket" ]] && as_player swaymsg -s "$socket" -t get_outputs >/dev/null 2>&1 && break
    kill -0 "$sway_pid" 2>/dev/null || fail "sway ended: $(tail -5 "$WORKDIR/sway.log")"
    ((tries < 100)) || fail "sway did not start: $(tail -5 "$WORKDIR/sway.log")"
    sleep 0.1
done
# Its Wayland socket, the only one in the player's runtime folder, is made before the control one.
wayland=$(find "$PLAYER_HOME" -maxdepth 1 -name 'wayland-*' -type s -printf '%f\n' | head -n 1)
[[ -n "$wayland" ]] || fail "sway made no Wayland socket: $(tail -5 "$WORKDIR/sway.log")"
note "sway up (Wayland display $wayland)"

start_program as_player env WAYLAND_DISPLAY="$wayland" QT_QPA_PLATFORM=wayland "$launcher/orvanemenu"

# What sway shows of the wizard, from its tree: how it holds it, where, and whether it is focused.
wizard_in_tree() {
    as_player swaymsg -s "$socket" -t get_tree | python3 -c '
import json, sys
caption = sys.argv[1]
def walk(node, floating):
    if node.get("name") == caption and node.get("pid"):
        rect, inside = node["rect"], node["window_rect"]
        print("floating" if floating else "tiled", inside["width"], inside["height"],
              rect["x"] + inside["x"], rect["y"] + inside["y"],
              "focused" if node.get("focused") else "unfocused")
        return True
    return any(walk(child, floating) for child in node.get("nodes", [])) or \
        any(walk(child, True) for child in node.get("floating_nodes", []))
walk(json.load(sys.stdin), False)' "$INSTALLER_CAPTION"
}
for ((tries = 0; ; ++tries)); do
    shown=$(wizard_in_tree)
    [[ -n "$shown" ]] && break
    program_running || fail "the program ended before its wizard showed"
    ((tries < 600)) || fail "sway showed no wizard within 60 s"
    sleep 0.1
done
note "sway shows the wizard: $shown"
read -r how width height _ _ focus <<<"$shown"
[[ "$how" == floating ]] || fail "sway tiled the wizard ($shown)"
[[ "$width $height" == "${WIZARD_SIZE[*]}" ]] ||
    fail "the wizard is ${width}x$height, not ${WIZARD_SIZE[0]}x${WIZARD_SIZE[1]} ($shown)"
[[ "$focus" == focused ]] || fail "the wizard does not have the focus ($shown)"
note "the wizard floats over the console at its size, focused"
