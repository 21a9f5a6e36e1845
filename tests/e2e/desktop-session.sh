#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# A first run and a launch on the parts of a real desktop: a private D-Bus session, the
# accessibility bus, and GNOME's compositor (mutter) or, with --kwin, KDE Plasma's (KWin) run
# headless. Three ways:
#   keys-xwayland   the program as an X11 client through Xwayland, driven with keys alone; no
#                   window is focused for it: the compositor has to give the focus
#   atspi-xwayland  the same program, driven only through the accessibility bus (AT-SPI), as a
#                   screen reader does
#   atspi-wayland   that again with the program as a native Wayland client (mutter without
#                   Xwayland), which also has to tell the compositor its desktop entry's name
# Through Xwayland, each of the three windows is where the program put it, centred, with its whole
# caption and the product icon. Then: the browser started once with the page's URL, the
# configuration holds the three values, and the program ended with status 0.
# Usage: desktop-session.sh [--kwin] <way> <orvanemenu> <ambertides volume folder>
#   ORVANE_SESSION_MESSAGES, when set, names a file that receives what the program printed on its
#   standard output and error (without the Wayland protocol trace), once it has ended.
set -euo pipefail

# Xwayland puts its socket in /tmp/.X11-unix, which must be writable by all (mode 1777). A folder
# of its own in a private mount namespace also keeps this run's displays apart from any others on
# the machine. The whole script then runs inside a private D-Bus session.
if [[ -z "${ORVANE_DESKTOP_SESSION:-}" ]]; then
    for tool in unshare dbus-run-session; do
        command -v "$tool" >/dev/null || {
            echo "SKIP: $tool is not installed (scripts/deps.sh test)" >&2
            exit 77
        }
    done
    if [[ $(id -u) -eq 0 ]] && unshare --mount --propagation private true 2>/dev/null; then
        mkdir -p -m 1777 /tmp/.X11-unix
        exec unshare --mount --propagation private -- bash -c '
            mount -t tmpfs -o mode=1777 orvane-x11 /tmp/.X11-unix &&
            ORVANE_DESKTOP_SESSION=1 exec dbus-run-session -- bash "$0" "$@"' "$0" "$@"
    fi
    # Where no private mount namespace can be made (a chroot, whose root is no mount point), the
    # machine's own folder is used; on a fresh system no X server has made it yet.
    [[ -e /tmp/.X11-unix ]] || mkdir -m 1777 /tmp/.X11-unix 2>/dev/null || true
    [[ "$(stat -c %a /tmp/.X11-unix 2>/dev/null)" == 1777 ]] || {
        echo "SKIP: /tmp/.X11-unix is not writable by all, and a private one cannot be mounted" >&2
        exit 77
    }
    ORVANE_DESKTOP_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi

# shellcheck source=../../scripts/lib/e2e.sh
source "$(dirname "$0")/../../scripts/lib/e2e.sh"
load_facts
compositor_name=mutter
if [[ "$1" == --kwin ]]; then
    compositor_name=kwin
    shift
fi
way=$1 program=$2 volume=$3
# Debian's python, which holds pyatspi (python3-pyatspi), whatever python3 comes first on PATH.
readonly PYTHON=/usr/bin/python3
compositor_tool=mutter
[[ "$compositor_name" == kwin ]] && compositor_tool=kwin_wayland
case "$way" in
keys-xwayland | atspi-xwayland) require_tools "$compositor_tool" wayland-info Xwayland xdpyinfo xprop ;;
atspi-wayland) require_tools "$compositor_tool" wayland-info ;;
*) fail "unknown way \"$way\"" ;;
esac
readonly BUS_LAUNCHER=/usr/libexec/at-spi-bus-launcher
[[ -x "$BUS_LAUNCHER" ]] || skip "$BUS_LAUNCHER is missing (at-spi2-core; scripts/deps.sh test)"
"$PYTHON" -c 'import pyatspi' 2>/dev/null || skip "pyatspi is missing (python3-pyatspi)"
command -v dbus-send >/dev/null || skip "dbus-send is missing (dbus)"
make_workdir
prepare_first_run "$program" "$volume"
mkdir -m 0700 "$WORKDIR/runtime"
export XDG_RUNTIME_DIR="$WORKDIR/runtime"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

# The accessibility bus, and the switch a screen reader turns on when it starts: toolkits expose
# their windows on the bus only while it is on.
# Each helper started here is ended on exit, after the program, newest first.
"$BUS_LAUNCHER" --launch-immediately >"$WORKDIR/at-spi.log" 2>&1 &
on_exit stop_process $!
for ((tries = 0; ; ++tries)); do
    # Asked without activating the bus: a second launcher would race this one.
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true' &&
        break
    ((tries < 100)) || fail "the accessibility bus did not start: $(cat "$WORKDIR/at-spi.log")"
    sleep 0.1
done
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:ScreenReaderEnabled \
    variant:boolean:true >/dev/null
note "accessibility bus up, screen reader switch on"

# The compositor, headless, with one 1024x768 monitor.
if [[ "$compositor_name" == mutter ]]; then
    compositor=(mutter --headless --wayland --wayland-display orvane-wayland
        --virtual-monitor "${SCREEN_WIDTH}x${SCREEN_HEIGHT}")
    [[ "$way" == atspi-wayland ]] && compositor+=(--no-x11)
    "${compositor[@]}" >"$WORKDIR/compositor.log" 2>&1 &
    on_exit stop_process $!
    compositor_pid=$!
    export WAYLAND_DISPLAY=orvane-wayland
    wait_wayland_ready "$compositor_pid" "$WORKDIR/compositor.log" 30
    if [[ "$way" != atspi-wayland ]]; then
        # Xwayland's display is the public one mutter names. The socket folder also holds the
        # socket mutter keeps for its own managed services and, where no private folder could be
        # mounted, other X servers' sockets, so it is not picked from there.
        for ((tries = 0; ; ++tries)); do
            DISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9][0-9]*\).*/\1/p' \
                "$WORKDIR/compositor.log" | head -n 1)
            [[ -n "$DISPLAY" ]] && break
            ((tries < 300)) || fail "mutter named no X11 display: $(tail -5 "$WORKDIR/compositor.log")"
            sleep 0.1
        done
        # Xwayland lets in only the clients that hold the cookie mutter keeps in the runtime folder.
        XAUTHORITY=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name '.mutter-Xwaylandauth.*' | head -n 1)
        [[ -n "$XAUTHORITY" ]] || fail "mutter wrote no Xwayland authority file"
    fi
else
    # KWin's virtual back end. The installed binary carries a file capability (cap_sys_resource),
    # which a machine may refuse to grant: starting it then fails with "Operation not permitted",
    # and a copy without it runs, told not to check for it.
    kwin=$(command -v kwin_wayland)
    if ! "$kwin" --version >/dev/null 2>&1; then
        cp "$kwin" "$WORKDIR/kwin_wayland"
        kwin="$WORKDIR/kwin_wayland"
        export KWIN_WAYLAND_NO_PERMISSION_CHECKS=1
    fi
    # KWin hands the displays it serves (its Xwayland's too) to the session it starts, as Plasma's
    # session gets them: here a shell that writes its environment down and waits.
    session="$WORKDIR/kwin-session"
    cat >"$session.sh" <<'SESSION'
echo $$ >"$1.pid"
env >"$1.new" && mv "$1.new" "$1.env"
exec sleep infinity
SESSION
    compositor=("$kwin" --virtual --no-lockscreen --socket orvane-wayland
        --width "$SCREEN_WIDTH" --height "$SCREEN_HEIGHT"
        --exit-with-session "bash '$session.sh' '$session'")
    [[ "$way" == atspi-wayland ]] || compositor+=(--xwayland)
    "${compositor[@]}" >"$WORKDIR/compositor.log" 2>&1 &
    on_exit stop_process $!
    compositor_pid=$!
    for ((tries = 0; ; ++tries)); do
        [[ -s "$session.env" ]] && break
        kill -0 "$compositor_pid" 2>/dev/null ||
            fail "KWin ended before it started its session: $(tail -5 "$WORKDIR/compositor.log")"
        ((tries < 300)) || fail "KWin started no session: $(tail -5 "$WORKDIR/compositor.log")"
        sleep 0.1
    done
    on_exit stop_process "$(<"$session.pid")"
    export WAYLAND_DISPLAY=orvane-wayland
    wait_wayland_ready "$compositor_pid" "$WORKDIR/compositor.log" 30
    if [[ "$way" != atspi-wayland ]]; then
        DISPLAY=$(sed -n 's/^DISPLAY=//p' "$session.env")
        [[ -n "$DISPLAY" ]] || fail "KWin gave its session no X11 display"
        XAUTHORITY=$(sed -n 's/^XAUTHORITY=//p' "$session.env")
    fi
    # As Plasma's session sets it.
    export XDG_CURRENT_DESKTOP=KDE
fi
if [[ "$way" == atspi-wayland ]]; then
    export QT_QPA_PLATFORM=wayland
else
    export DISPLAY
    if [[ -n "$XAUTHORITY" ]]; then export XAUTHORITY; else unset XAUTHORITY; fi
    wait_x_ready "$DISPLAY" "$compositor_pid" "$WORKDIR/compositor.log" 30
    # As GNOME's and Plasma's sessions set it. The program is left to choose its plug-in: with
    # Xwayland there it prefers X11, which the checks below see.
    export XDG_SESSION_TYPE=wayland
fi
note "$compositor_name up (${DISPLAY:+Xwayland on $DISPLAY, }Wayland display $WAYLAND_DISPLAY)"

# A listener, as a screen reader is, for the lines the console adds and for the focus.
heard="$WORKDIR/heard"
"$PYTHON" "$(dirname "$0")/atspi-listen.py" "$heard" 2>"$WORKDIR/listener.log" &
on_exit stop_process $!
for ((tries = 0; ; ++tries)); do
    [[ "$(head -n 1 "$heard" 2>/dev/null)" == listening ]] && break
    ((tries < 100)) || fail "the listener did not start: $(cat "$WORKDIR/listener.log")"
    sleep 0.1
done

if [[ "$way" == atspi-wayland ]]; then
    # The client's side of the protocol, which shows the application id it announces, goes to a
    # file of its own with the program's other messages. Under the leak checker, allocations are
    # traced through every frame: Qt's EGL integration starts Mesa's driver, which has no frame
    # pointers and is unloaded before exit, and the one allocation it keeps for its lifetime is
    # only known for what it is (tests/lsan.supp) by the Qt frames beneath the driver's.
    trace="$WORKDIR/wayland trace"
    start_program env WAYLAND_DEBUG=client \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0" \
        bash -c 'exec 2>"$0"; exec "$@"' "$trace" "$launcher/orvanemenu"
else
    start_program "$launcher/orvanemenu"
fi

# Waits up to 20 s for the compositor to give the keyboard focus to `window` (or a window inside
# it).
expect_focus() {
    local window=$1 what=$2 tries focused
    for ((tries = 0; tries < 100; ++tries)); do
        focused=$(xdotool getwindowfocus 2>/dev/null || true)
        [[ "$focused" == "$window" ]] && return 0
        [[ -n "$focused" ]] && xwininfo -id "$window" -tree 2>/dev/null | grep -q "^ *$(printf '0x%x' "$focused") " &&
            return 0
        sleep 0.2
    done
    fail "the compositor did not give the $what the keyboard focus (focus: ${focused:-none})"
}

# Through Xwayland the program places its windows itself, as on an X11 desktop: each is where the
# program put it, centred on the screen, its frame shows its whole caption (no mark the window
# manager adds to tell two windows of one name apart, as KWin's " <2>") and it carries the icon.
expect_window_placed() { # <window> <what> <caption> <width> <height>
    local window=$1 what=$2 caption=$3 shown
    expect_centred "$window" "$what" "$4" "$5"
    # The caption the window manager shows, where it shows another than the window's own.
    shown=$(xprop -id "$window" -notype _NET_WM_VISIBLE_NAME 2>/dev/null |
        sed -n 's/^_NET_WM_VISIBLE_NAME = "\(.*\)"$/\1/p')
    [[ -z "$shown" || "$shown" == "$caption" ]] ||
        fail "$what: the frame shows \"$shown\", not the caption \"$caption\""
    xprop -len 4 -id "$window" _NET_WM_ICON | grep -q '^_NET_WM_ICON(CARDINAL) = ' ||
        fail "$what carries no icon"
    note "$what centred, with its whole caption and the icon"
}

# Each window is known by its caption and its width: mutter 48 draws the frames of X11 windows in
# windows of their own, which carry the caption too.
if [[ "$way" != atspi-wayland ]]; then
    console=$(wait_window "$VERSION_CAPTION" 60 "${CONSOLE_SIZE[0]}")
    expect_window_placed "$console" console "$VERSION_CAPTION" "${CONSOLE_SIZE[@]}"
fi

case "$way" in
keys-xwayland)
    wizard=$(wait_window "$INSTALLER_CAPTION" 90 "${WIZARD_SIZE[0]}")
    expect_focus "$wizard" wizard
    note "wizard up, focused by the compositor"
    expect_window_placed "$wizard" wizard "$INSTALLER_CAPTION" "${WIZARD_SIZE[@]}"
    wizard_by_keys "$wizard" "$browser"
    menu=$(wait_window "$VERSION_CAPTION" 60 "${MENU_SIZE[0]}")
    expect_focus "$menu" menu
    note "menu up, focused by the compositor"
    expect_window_placed "$menu" menu "$VERSION_CAPTION" "${MENU_SIZE[@]}"
    xdotool key Return
    ;;
atspi-xwayland)
    # Left to choose, the program went through Xwayland: its windows are X11 windows, looked at
    # while the reader's walk goes on (the menu stays three seconds after the cover is pressed).
    wizard=$(wait_window "$INSTALLER_CAPTION" 90 "${WIZARD_SIZE[0]}")
    expect_window_placed "$wizard" wizard "$INSTALLER_CAPTION" "${WIZARD_SIZE[@]}"
    "$PYTHON" "$(dirname "$0")/atspi-first-run.py" "$INSTALLER_CAPTION" "$VERSION_CAPTION" \
        "$browser" "$WIZARD_STEPS" &
    walk=$!
    on_exit stop_process "$walk"
    menu=$(wait_window "$VERSION_CAPTION" 90 "${MENU_SIZE[0]}")
    expect_window_placed "$menu" menu "$VERSION_CAPTION" "${MENU_SIZE[@]}"
    wait "$walk" || fail "driving the program through AT-SPI failed"
    ;;
atspi-wayland)
    "$PYTHON" "$(dirname "$0")/atspi-first-run.py" "$INSTALLER_CAPTION" "$VERSION_CAPTION" \
        "$browser" "$WIZARD_STEPS" || fail "driving the program through AT-SPI failed"
    ;;
esac

wait_program_exit 30
# The program's own messages, without the protocol trace, for the failures below.
[[ "$way" == atspi-wayland ]] && { grep -v '^\[ *[0-9.]*\] ' "$trace" || true; } >>"$PROGRAM_OUTPUT"
# A caller that holds what the program printed (ORVANE_SESSION_MESSAGES names the file) gets it.
[[ -z "${ORVANE_SESSION_MESSAGES:-}" ]] || cp "$PROGRAM_OUTPUT" "$ORVANE_SESSION_MESSAGES"
note "program ended with status $PROGRAM_STATUS"
[[ "$PROGRAM_STATUS" == 0 ]] || fail "exit status $PROGRAM_STATUS after the launch, expected 0"
[[ -e "$ORVANE_RECORD_FILE" ]] || fail "the browser was not started"
"$PYTHON" "$(dirname "$0")/check-browser-record.py" "$ORVANE_RECORD_FILE" \
    "$launcher/ambertides/start.html" || fail "the browser was not started as expected"
expect_configuration "$launcher/orvanemenu.ini" "$browser"

# The console's lines reach a reader as text inserted in the box named for them.
for line in "Executive initialized." "Looking for initialization file..."; do
    grep -qxF "Start-up messages	\\n$line" "$heard" ||
        fail "a reader did not hear \"$line\" inserted in the start-up messages:
$(head -20 "$heard")"
done
note "the console's lines were heard as inserted text"

if [[ "$way" == keys-xwayland ]]; then
    # What a reader heard as focused followed the keys, control by control.
    "$PYTHON" "$(dirname "$0")/heard-in-order.py" "$heard" "Platform" "Next >" "Browser" \
        "Browser location" "Browse" "Next >" "Current screen resolution" \
        "Additional instructions" "Next >" "Amber Tides, installed" ||
        fail "a reader did not hear the focus follow the keys"
    note "a reader heard the focus follow the keys"
fi

if [[ "$way" == atspi-wayland ]]; then
    # Docks find the icon through the desktop entry the application id names.
    # libwayland writes an object as interface@id up to 1.22 and as interface#id from 1.23.
    app_ids=$(grep -oE 'xdg_toplevel[@#][0-9]+\.set_app_id\("[^"]*"\)' "$trace" |
        sed 's/.*set_app_id("\(.*\)")/\1/' | sort -u || true)
    [[ -n "$app_ids" ]] || fail "the program set no application id"
    [[ "$app_ids" == orvanemenu ]] || fail "application ids set: $app_ids, expected orvanemenu"
    note "application id: $app_ids"

    # The wizard is sent as the console's dialog, which tiling compositors float at its size and
    # kiosk compositors show over the console: its toplevel's parent is the console's. Each is
    # known by the caption it was given first (the menu's, the console's too, comes later).
    toplevel_captioned() {
        grep -F ".set_title(\"$1\")" "$trace" | head -n 1 |
            sed -n 's/.*\(xdg_toplevel[@#][0-9]*\)\.set_title(.*/\1/p'
    }
    console_toplevel=$(toplevel_captioned "$VERSION_CAPTION")
    wizard_toplevel=$(toplevel_captioned "$INSTALLER_CAPTION")
    [[ -n "$console_toplevel" && -n "$wizard_toplevel" ]] ||
        fail "the console's or the wizard's toplevel was not found in the protocol trace"
    wizard_parents=$(grep -F "$wizard_toplevel.set_parent(" "$trace" |
        sed 's/.*\.set_parent(\(.*\))$/\1/' | sort -u || true)
    [[ "$wizard_parents" == "$console_toplevel" ]] ||
        fail "the wizard ($wizard_toplevel) was given the parent \"${wizard_parents:-none}\", \
expected the console ($console_toplevel)"
    note "the wizard was sent as the console's dialog"
fi
note "done"
