#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# A first run as a native Wayland client under a compositor that arranges windows itself, run
# headless: the wizard must come up over the console at its own size.
#   sway  a tiling compositor: it tiles every window it is not told is a dialog (a window with a
#         parent) or of a fixed size. The wizard must float, at its size, with the keyboard focus;
#         sway's tree tells.
#   cage  a kiosk compositor: it shows one application's main window full-screen and its dialogs
#         centred over it. The wizard must show in the middle of the screen at its size (with the
#         frame Qt draws there), and nothing of it beyond; the screen's pictures (grim) before and
#         after it comes tell.
# Usage: wayland-dialog.sh <sway|cage> <orvanemenu> <ambertides volume folder>
set -euo pipefail
# shellcheck source=../../scripts/lib/e2e.sh
source "$(dirname "$0")/../../scripts/lib/e2e.sh"
load_facts
compositor=$1 program=$2 volume=$3
case "$compositor" in
sway) tools=(sway swaymsg) ;;
cage) tools=(cage grim) ;;
*) fail "unknown compositor \"$compositor\"" ;;
esac
for tool in "${tools[@]}" python3 setpriv; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/deps.sh test)"
done
make_workdir
prepare_first_run "$program" "$volume"
# sway refuses to run as the superuser: the compositors and the program run as the player, whose
# home is their runtime folder, in a launcher folder the player may write in.
prepare_player
chown -R "$PLAYER" "$launcher"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM SWAYSOCK
# The compositor as the player on wlroots' headless back end, drawn in software, with no input
# devices. A command that ends in the compositor's own process (setpriv and env each run the next in
# their place), so that the process started is the one stopped.
as_compositor=(env HOME="$PLAYER_HOME" XDG_RUNTIME_DIR="$PLAYER_HOME"
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman)
[[ "$PLAYER" == "$(id -un)" ]] ||
    as_compositor=(setpriv --reuid="$PLAYER" --regid="$(id -gn "$PLAYER")" --clear-groups
        "${as_compositor[@]}")

# Its Wayland socket, the only one in the player's runtime folder.
wait_wayland_socket() { # <compositor pid> <log>
    local tries
    for ((tries = 0; ; ++tries)); do
        wayland=$(find "$PLAYER_HOME" -maxdepth 1 -name 'wayland-*' -type s -printf '%f\n' | head -n 1)
        [[ -n "$wayland" ]] && return 0
        kill -0 "$1" 2>/dev/null || fail "$compositor ended: $(tail -5 "$2")"
        ((tries < 100)) || fail "$compositor made no Wayland socket: $(tail -5 "$2")"
        sleep 0.1
    done
}

# Waits up to a minute, the start-up's narration included, for `check` (a function that prints
# what it sees of the wizard and returns 0 once it is shown as it should be): a wizard still being
# mapped and painted may look otherwise for a moment.
wait_wizard_shown() { # <check>
    local deadline=$((SECONDS + 60)) last=""
    while ((SECONDS < deadline)); do
        if seen=$("$1"); then
            return 0
        fi
        last=${seen:-$last}
        program_running || fail "the program ended before its wizard showed"
        sleep 0.1
    done
    fail "$compositor did not show the wizard as expected within 60 s (seen: ${last:-nothing})"
}

case "$compositor" in
sway)
    # One output of the test screen's size, and nothing else on the screen (no bar).
    printf 'output HEADLESS-1 resolution %sx%s\n' "$SCREEN_WIDTH" "$SCREEN_HEIGHT" >"$WORKDIR/sway.conf"
    "${as_compositor[@]}" sway -c "$WORKDIR/sway.conf" >"$WORKDIR/sway.log" 2>&1 &
    compositor_pid=$!
    on_exit stop_process "$compositor_pid"
    wait_wayland_socket "$compositor_pid" "$WORKDIR/sway.log"
    start_program as_player env WAYLAND_DISPLAY="$wayland" QT_QPA_PLATFORM=wayland "$launcher/orvanemenu"
    socket=$(find "$PLAYER_HOME" -maxdepth 1 -name 'sway-ipc.*.sock' -type s | head -n 1)
    [[ -n "$socket" ]] || fail "sway made no control socket"
    # How sway holds the wizard, from its tree: floating or tiled, its size inside the border, and
    # whether it has the focus.
    sway_wizard() {
        as_player swaymsg -s "$socket" -t get_tree | python3 -c '
import json, sys
caption, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
def find(node, floating):
    if node.get("name") == caption and node.get("pid"):
        return node, floating
    for child in node.get("nodes", []):
        found = find(child, floating)
        if found:
            return found
    for child in node.get("floating_nodes", []):
        found = find(child, True)
        if found:
            return found
    return None
found = find(json.load(sys.stdin), False)
if not found:
    sys.exit(1)
node, floating = found
shown = (node["window_rect"]["width"], node["window_rect"]["height"])
print("floating" if floating else "tiled", "%dx%d" % shown,
      "focused" if node.get("focused") else "not focused")
sys.exit(0 if floating and node.get("focused") and shown == (width, height) else 1)
' "$INSTALLER_CAPTION" "${WIZARD_SIZE[@]}"
    }
    wait_wizard_shown sway_wizard
    note "sway floats the wizard at its size, focused: $seen"
    ;;
cage)
    # cage runs the one application it shows, and ends with it.
    "${as_compositor[@]}" cage -- env QT_QPA_PLATFORM=wayland "$launcher/orvanemenu" \
        >"$WORKDIR/cage.log" 2>&1 &
    compositor_pid=$!
    on_exit stop_process "$compositor_pid"
    wait_wayland_socket "$compositor_pid" "$WORKDIR/cage.log"
    # The program, cage's child, is what the checks watch and what is ended first on exit.
    for ((tries = 0; tries < 100; ++tries)); do
        PROGRAM_PID=$(cat "/proc/$compositor_pid/task/$compositor_pid/children" 2>/dev/null || true)
        [[ -n "$PROGRAM_PID" ]] && break
        sleep 0.1
    done
    [[ -n "$PROGRAM_PID" ]] || fail "cage started no program: $(tail -5 "$WORKDIR/cage.log")"
    PROGRAM_PID=${PROGRAM_PID%% *}
    on_exit stop_process "$PROGRAM_PID"
    program_running() { kill -0 "$PROGRAM_PID" 2>/dev/null; }
    # The screen as it is just before the wizard comes: the program narrates that it starts it,
    # then pauses. What shows on a later picture beyond that one is the wizard, its place and its
    # size, but for the console's corner (the console with the frame Qt draws round it, at most 64
    # pixels each way), where lines are added meanwhile, and the top 64 rows, where the frame of a
    # console that fills the screen (cage 0.2) greys its title bar as the wizard takes the focus.
    for ((tries = 0; ; ++tries)); do
        grep -qF "The Game Launcher is starting the Installer..." "$launcher/orvanemenu.log" \
            2>/dev/null && break
        program_running || fail "the program ended before it started its wizard"
        ((tries < 600)) || fail "the program did not start its wizard within 60 s"
        sleep 0.1
    done
    picture() { as_player env WAYLAND_DISPLAY="$wayland" grim -t ppm - 2>/dev/null; }
    picture >"$WORKDIR/before.ppm" || fail "grim took no picture of cage's screen"
    cage_wizard() {
        picture | python3 -c '
import sys
def read(data):
    if not data.startswith(b"P6"):
        sys.exit(1)
    _, size, _, pixels = data.split(b"\n", 3)
    return tuple(map(int, size.split())), pixels
(width, height), before = read(open(sys.argv[1], "rb").read())
size, after = read(sys.stdin.buffer.read())
if size != (width, height):
    sys.exit(1)
console_width, console_height, wizard_width, wizard_height = map(int, sys.argv[2:6])
left = top = right = bottom = None
for y in range(64, height):
    start = console_width + 64 if y < console_height + 64 else 0
    span = slice((y * width + start) * 3, (y + 1) * width * 3)
    changed = int.from_bytes(before[span], "big") ^ int.from_bytes(after[span], "big")
    if not changed:
        continue
    length = (width - start) * 3
    first = start + (length - (changed.bit_length() + 7) // 8) // 3
    last = start + (length - 1 - ((changed & -changed).bit_length() - 1) // 8) // 3
    left = first if left is None else min(left, first)
    right = last + 1 if right is None else max(right, last + 1)
    top = y if top is None else top
    bottom = y + 1
if left is None:
    sys.exit(1)
print(f"{right - left}x{bottom - top}+{left}+{top} on {width}x{height}")
# The wizard with its frame: at least its size and at most 64 pixels more each way, centred.
sized = (wizard_width <= right - left <= wizard_width + 64
         and wizard_height <= bottom - top <= wizard_height + 64)
centred = abs(left + right - width) <= 2 and abs(top + bottom - height) <= 2
sys.exit(0 if sized and centred else 1)
' "$WORKDIR/before.ppm" "${CONSOLE_SIZE[@]}" "${WIZARD_SIZE[@]}"
    }
    wait_wizard_shown cage_wizard
    note "cage shows the wizard in the middle at its size: $seen"
    ;;
esac
