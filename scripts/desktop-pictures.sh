#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Pictures of the windows as a Wayland desktop shows them, to compare the two ways the program can
# run there: as an X11 client through Xwayland, and as a native Wayland client. Uses weston's
# headless back end (it draws in memory) and its screenshot tool. For each way it takes pictures
# of a first run (the console, then the wizard) and of a configured run (the menu).
# Usage: scripts/desktop-pictures.sh [orvanemenu] [output folder]
#   defaults: build/launcher/orvanemenu and build/desktop-pictures
# Needs root (for a private /tmp/.X11-unix) and the packages weston and xwayland.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$top/build/launcher/orvanemenu}")
out=$(realpath -m "${2:-$top/build/desktop-pictures}")

if [[ -z "${ORVANE_PICTURES_NAMESPACE:-}" ]]; then
    [[ $(id -u) -eq 0 ]] || { echo "$0: run as root (it mounts a private /tmp/.X11-unix)" >&2; exit 2; }
    "$top/scripts/deps.sh" test weston
    mkdir -p -m 1777 /tmp/.X11-unix
    exec unshare --mount --propagation private -- bash -c '
        mount -t tmpfs -o mode=1777 orvane-x11 /tmp/.X11-unix &&
        ORVANE_PICTURES_NAMESPACE=1 exec bash "$0" "$@"' "$0" "$program" "$out"
fi

# shellcheck source=lib/display.sh
source "$top/scripts/lib/display.sh"
make_workdir
# The configuration is written by the build's own writer.
load_facts "${ORVANE_BUILD_DIR:-$top/build}"
work=$WORKDIR
# The program of the run under way, ended on exit after a failed picture.
program_pid=""
stop_program() {
    stop_process "$program_pid"
    program_pid=""
}
mkdir -p "$out"
mkdir -m 0700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 --xwayland --debug \
    --socket=orvane-pictures --idle-time=0 >"$work/weston.log" 2>&1 &
on_exit stop_process $!
weston_pid=$!
on_exit stop_program
export WAYLAND_DISPLAY=orvane-pictures
wait_wayland_ready "$weston_pid" "$work/weston.log" 10
# The one X socket in this run's private folder is weston's Xwayland, which weston starts when the
# first client comes.
for ((tries = 0; tries < 100; ++tries)); do
    socket=$(find /tmp/.X11-unix -maxdepth 1 -name 'X*' -type s -printf '%f\n' | head -n 1)
    [[ -n "$socket" ]] && break
    sleep 0.1
done
[[ -n "${socket:-}" ]] || fail "weston started no Xwayland: $(tail -5 "$work/weston.log")"
xdisplay=":${socket#X}"
wait_x_ready "$xdisplay" "$weston_pid" "$work/weston.log" 30

# The whole screen into `name`.png.
shoot() {
    (cd "$work" && rm -f wayland-screenshot-*.png && weston-screenshooter >/dev/null 2>&1) ||
        { echo "$0: weston-screenshooter failed" >&2; exit 1; }
    mv "$work"/wayland-screenshot-*.png "$out/$1.png"
    echo "$out/$1.png"
}

# One run of the program in a fresh launcher folder, pictures taken `at` seconds after the start.
run() {
    local way=$1 configured=$2
    shift 2
    local folder="$work/launcher-$way-$configured"
    rm -rf "$folder"
    mkdir -p "$folder"
    cp "$program" "$folder/orvanemenu"
    cp -r "$top/volumes/ambertides" "$folder/ambertides"
    if [[ "$configured" == configured ]]; then
        write_configuration "$folder/orvanemenu.ini" /bin/true
    fi
    if [[ "$way" == wayland ]]; then
        env -u DISPLAY QT_QPA_PLATFORM=wayland "$folder/orvanemenu" >"$work/$way.out" 2>&1 &
    else
        env -u WAYLAND_DISPLAY DISPLAY="$xdisplay" QT_QPA_PLATFORM=xcb "$folder/orvanemenu" \
            >"$work/$way.out" 2>&1 &
    fi
    local started=$SECONDS shot
    program_pid=$!
    for shot in "$@"; do
        local name=${shot%@*} at=${shot#*@}
        while ((SECONDS - started < at)); do sleep 0.2; done
        shoot "$way-$name"
    done
    stop_program
}

for way in xwayland wayland; do
    run "$way" first-run console@4 wizard@22
    run "$way" configured menu@16
done
