#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The launch into a real Flatpak sandbox, with nothing from the network: a tiny runtime made from
# this machine's own files (a shell and the C library, as flatpak's own tests make one), a
# stand-in browser app with the permissions of Flathub's Firefox (no home folder, only
# ~/Downloads) that records what it could read and write and hands its URL to an instance already
# running, installed into a private per-user installation; a session bus of its own with the
# document portal and FUSE; all in private mount and process namespaces, so that nothing outside
# the work folder changes and nothing is left running. Through the real program:
#   1. the first run's wizard offers, as a screen reader hears it, the native stand-in, the
#      Flatpak and the system's default browser (the Flatpak, picked by keys, is what the
#      configuration stores), and a click on volume 1 with an instance of the Flatpak already
#      running: that instance reads the start page, the picture and the second page beside it and
#      another volume's page, and cannot write there;
#   2. the same with no instance running: its own start reads them, in the same document;
#   3. xdg-open configured and the Flatpak the default browser, after the portal was restarted:
#      the Flatpak's own program reads them, still in the same document;
#   4. the portal stopped: one start with the ordinary address, and the reason on standard error.
# Usage: flatpak-browser.sh <orvanemenu> <ambertides volume folder>
set -euo pipefail
# shellcheck source=../../scripts/lib/e2e.sh
source "$(dirname "$0")/../../scripts/lib/e2e.sh"
here=$(cd "$(dirname "$0")" && pwd)
readonly APP=org.orvane.StandInBrowser RUNTIME=org.orvane.TestPlatform BRANCH=test
readonly PORTAL=org.freedesktop.portal.Documents

# --- Outside: what the machine must have, then the namespaces -----------------------------------
outside() {
    local program=$1 volume=$2
    load_facts
    require_tools flatpak bwrap fusermount3 dbus-run-session dbus-send unshare cc ldd \
        update-desktop-database
    [[ -x /usr/bin/xdg-open ]] || skip "xdg-open is not installed (xdg-utils; scripts/deps.sh test)"
    [[ -f /usr/share/dbus-1/services/org.a11y.Bus.service ]] ||
        skip "the accessibility bus is not installed (at-spi2-core; scripts/deps.sh test)"
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "pyatspi is missing (python3-pyatspi)"
    [[ -x /usr/libexec/xdg-document-portal && -x /usr/libexec/xdg-permission-store ]] ||
        skip "the document portal is not installed (xdg-desktop-portal; scripts/deps.sh test)"
    /usr/bin/python3 -c 'import gi; gi.require_version("Gio", "2.0")' 2>/dev/null ||
        skip "Debian's python3 has no GObject introspection (python3-gi)"
    # The private mount namespace, FUSE and the sandbox's own namespaces.
    [[ $(id -u) -eq 0 ]] || skip "a private mount namespace and FUSE in it need root here"
    [[ -c /dev/fuse && -r /dev/fuse && -w /dev/fuse ]] || skip "there is no usable /dev/fuse"
    unshare -m -p -f true 2>/dev/null || skip "no private mount and process namespaces (unshare -m -p)"
    # flatpak's own tests ask the same of bubblewrap.
    local probe
    probe=$(bwrap --unshare-ipc --unshare-net --unshare-pid --ro-bind / / true 2>&1) ||
        skip "bubblewrap cannot make a sandbox here: $probe"
    make_workdir
    export RUN_STARTED
    # A process namespace of its own: the portal, the bus, the display and any sandbox end with it.
    unshare -m -p -f --mount-proc bash "${BASH_SOURCE[0]}" --inside "$WORKDIR" "$program" "$volume"
}

# --- In the namespaces: the installation and the session bus ------------------------------------
inside() {
    WORKDIR=$1
    local program=$2 volume=$3
    load_facts
    # Nothing here may reach the caller's desktop: its session bus (and the portal on it), its
    # Wayland display.
    unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY AT_SPI_BUS_ADDRESS
    mount --make-rprivate /
    # Flatpak gives a sandbox the portal's files at /run/user/UID/doc, where the portal mounts
    # them on a desktop: the runtime folder is there, on a file system of this namespace's own
    # (over /run itself where the machine has no /run/user, which must not be made there).
    if [[ -d /run/user ]]; then
        mount -t tmpfs -o mode=0755 orvane-test /run/user
    else
        mount -t tmpfs -o mode=0755 orvane-test /run
        mkdir /run/user
    fi
    mkdir -m 0700 "/run/user/$(id -u)"
    XDG_RUNTIME_DIR=/run/user/$(id -u)
    export XDG_RUNTIME_DIR
    export HOME=$WORKDIR/home
    export XDG_DATA_HOME=$HOME/.local/share XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache
    # Flatpak's system installation and configuration are the work folder's too, and empty.
    export FLATPAK_SYSTEM_DIR=$WORKDIR/flatpak-system FLATPAK_CONFIG_DIR=$WORKDIR/flatpak-config
    mkdir -p "$HOME" "$FLATPAK_SYSTEM_DIR" "$FLATPAK_CONFIG_DIR"
    make_flatpaks
    # Flatpak asks more of the kernel than that probe (a chroot, for one, may not give it all).
    local started
    started=$(flatpak run --command=sh "$APP" -c true 2>&1) ||
        skip "Flatpak cannot start an app on this machine: $started"
    note "runtime and stand-in browser installed"

    # The bus starts only the services in the work folder: the portal can be stopped for good.
    local services=$WORKDIR/services service
    mkdir -p "$services"
    for service in $PORTAL org.freedesktop.impl.portal.PermissionStore org.freedesktop.Flatpak \
        org.a11y.Bus; do
        cp "/usr/share/dbus-1/services/$service.service" "$services/"
    done
    cat >"$WORKDIR/session.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$XDG_RUNTIME_DIR</listen>
  <servicedir>$services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
    dbus-run-session --config-file="$WORKDIR/session.conf" -- \
        bash "${BASH_SOURCE[0]}" --session "$WORKDIR" "$program" "$volume" 2>&1
}

# The runtime (a shell and what it and the browser load, from this machine), the browser app
# built on it, both exported to a repository in the work folder and installed from there.
# The metadata file of a runtime or an app being built in <folder>, both on the one runtime.
flatpak_metadata() { # <folder> <Runtime|Application> <name>
    cat >"$1/metadata" <<EOF
[$2]
name=$3
runtime=$RUNTIME/x86_64/$BRANCH
sdk=$RUNTIME/x86_64/$BRANCH
EOF
}

make_flatpaks() {
    local runtime=$WORKDIR/runtime-build app=$WORKDIR/app-build repo=$WORKDIR/repo library
    cc -O2 -Wall -Wextra -o "$WORKDIR/browser" "$here/sandbox-browser.c" ||
        fail "the stand-in browser did not compile"
    mkdir -p "$runtime/usr/bin" "$runtime/usr/lib" "$runtime/files" "$runtime/var"
    ln -s lib "$runtime/usr/lib64"
    cp /bin/sh "$runtime/usr/bin/sh"
    for library in $( (ldd /bin/sh && ldd "$WORKDIR/browser") | grep -o '/[^ ]*' | sort -u); do
        cp -L "$library" "$runtime/usr/lib/"
    done
    flatpak_metadata "$runtime" Runtime "$RUNTIME"
    mkdir -p "$app/files/bin" "$app/files/share/applications" "$app/var"
    cp "$WORKDIR/browser" "$app/files/bin/browser"
    flatpak_metadata "$app" Application "$APP"
    cat >"$app/files/share/applications/$APP.desktop" <<EOF
[Desktop Entry]
Type=Application
Name=Sandboxed Stand-in Browser
Exec=browser %u
MimeType=text/html;x-scheme-handler/http;x-scheme-handler/https;
EOF
    # Flathub's Firefox: its display, sound and network, its own name on the bus, the file
    # manager, ~/Downloads; no home folder.
    {
        flatpak build-finish --command=browser --share=ipc --share=network --socket=x11 \
            --socket=wayland --socket=pulseaudio --device=dri --filesystem=xdg-download \
            --persist=.mozilla --talk-name=org.freedesktop.FileManager1 \
            --own-name="org.mozilla.firefox.*" "$app" &&
            flatpak build-export --runtime "$repo" "$runtime" "$BRANCH" &&
            flatpak build-export "$repo" "$app" "$BRANCH" &&
            flatpak --user remote-add --no-gpg-verify orvane-test "file://$repo" &&
            flatpak --user install -y --noninteractive orvane-test "$APP"
    } >"$WORKDIR/flatpak.log" 2>&1 ||
        fail "making or installing the Flatpaks failed: $(tail -5 "$WORKDIR/flatpak.log")"
}

# --- On the session bus: the launches -----------------------------------------------------------
session() {
    WORKDIR=$1
    local program=$2 volume=$3
    load_facts
    require_first_run skip
    local exports=$XDG_DATA_HOME/flatpak/exports
    FLATPAK_PROGRAM=$exports/bin/$APP
    APP_DATA=$HOME/.var/app/$APP/data
    [[ -x "$FLATPAK_PROGRAM" ]] || fail "the installation exported no program at $FLATPAK_PROGRAM"
    # The player's browsers are these desktop entries alone: the Flatpak's as its installation
    # exports it, and a native stand-in's (the recorder).
    local native=$WORKDIR/native
    mkdir -p "$native/share/applications"
    install_recorder "$native/browser"
    cat >"$native/share/applications/orvane-native-stand-in.desktop" <<EOF
[Desktop Entry]
Type=Application
Name=Native Stand-in Browser
Exec=$native/browser %u
MimeType=text/html;x-scheme-handler/http;x-scheme-handler/https;
EOF
    # GIO finds the entries that handle a kind of address through the folder's index, which a
    # package's install makes, as Flatpak's does for its exports.
    update-desktop-database "$native/share/applications"
    export XDG_DATA_DIRS=$native/share:$exports/share
    export ORVANE_RECORD_FILE=$WORKDIR/native-record

    # A launcher folder under the home folder, as a player keeps one, with a second volume's
    # folder beside the first.
    LAUNCHER="$HOME/Games/Orvane Launcher"
    make_launcher_folder "$LAUNCHER" "$program" "$volume"
    mkdir "$LAUNCHER/copperorchard"
    printf '<!DOCTYPE html>\n<title>Copper Orchard</title>\n<p>The second volume.</p>\n' \
        >"$LAUNCHER/copperorchard/start.html"
    mkdir -p "$APP_DATA"
    /usr/bin/python3 "$here/sandbox-record.py" wanted "$LAUNCHER/ambertides/start.html" \
        "$LAUNCHER/copperorchard/start.html" >"$APP_DATA/wanted"

    start_display
    # start_display gave the display a runtime folder of its own; the portal's is this one.
    XDG_RUNTIME_DIR=/run/user/$(id -u)
    export XDG_RUNTIME_DIR
    portal_up

    first_run_to_running_instance
    local document=$DOCUMENT
    launch "$FLATPAK_PROGRAM"
    [[ "$DOCUMENT" == "$document" ]] ||
        fail "the second launch shared the folder as document $DOCUMENT, the first as $document"

    # The portal's grants outlive it; its next start keeps the document.
    stop_portal
    cp "$WORKDIR/services.stopped/$PORTAL.service" "$WORKDIR/services/"
    reload_bus
    mkdir -p "$XDG_CONFIG_HOME"
    printf '[Default Applications]\nx-scheme-handler/http=%s.desktop\nx-scheme-handler/https=%s.desktop\ntext/html=%s.desktop\n' \
        "$APP" "$APP" "$APP" >"$XDG_CONFIG_HOME/mimeapps.list"
    launch /usr/bin/xdg-open
    [[ "$DOCUMENT" == "$document" ]] ||
        fail "after the portal's restart the folder was shared as document $DOCUMENT, before as $document"
    rm "$XDG_CONFIG_HOME/mimeapps.list"

    stop_portal
    launch_without_portal
    [[ ! -e "$ORVANE_RECORD_FILE" ]] || fail "the native stand-in was started"
    note "done"
}

# Starts the portal on the bus and waits for its files to be mounted.
portal_up() {
    dbus-send --session --print-reply --dest=$PORTAL /org/freedesktop/portal/documents \
        $PORTAL.GetMountPoint >/dev/null 2>&1 || fail "the document portal did not start on the bus"
    [[ -d "$XDG_RUNTIME_DIR/doc/by-app" ]] ||
        skip "the document portal could not mount its files with FUSE here"
}

reload_bus() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.ReloadConfig >/dev/null
}

# Stops the portal and keeps the bus from starting it again; its FUSE mount goes with it.
stop_portal() {
    local pid tries
    mkdir -p "$WORKDIR/services.stopped"
    mv "$WORKDIR/services/$PORTAL.service" "$WORKDIR/services.stopped/"
    reload_bus
    pid=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.GetConnectionUnixProcessID string:$PORTAL | awk '/uint32/ { print $2 }')
    [[ -n "$pid" ]] || fail "the document portal was not running"
    kill "$pid"
    for ((tries = 0; tries < 50; ++tries)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    ! kill -0 "$pid" 2>/dev/null || fail "the document portal did not stop"
    ! mountpoint -q "$XDG_RUNTIME_DIR/doc" || fusermount3 -u "$XDG_RUNTIME_DIR/doc"
    note "document portal stopped"
}

# The program started with its standard error apart from its output.
start_launcher() {
    PROGRAM_ERRORS=$WORKDIR/program.err
    : >"$PROGRAM_ERRORS"
    # shellcheck disable=SC2016 # expanded by the inner shell, from its arguments
    start_program bash -c 'exec "$1" 2>"$2"' launcher "$LAUNCHER/orvanemenu" "$PROGRAM_ERRORS"
}

# Waits up to 20 s until the sandboxed browser has recorded `count` entries.
wait_record() { # <count>
    local tries count
    for ((tries = 0; tries < 200; ++tries)); do
        count=$(grep -c '^end$' "$APP_DATA/record" 2>/dev/null) || true
        ((${count:-0} >= $1)) && return 0
        sleep 0.1
    done
    fail "the sandboxed browser recorded no start within 20 s"
}

# After the program ended: nothing on standard error about the portal.
expect_no_portal_complaint() {
    ! grep -i "document portal" "$PROGRAM_ERRORS" >&2 || fail "the program complained about the portal"
}

# The first run, its wizard offering both stand-ins; the Flatpak is picked by keys and volume 1
# clicked while an instance of the Flatpak, started before the folder was ever shared, runs.
first_run_to_running_instance() {
    rm -f "$APP_DATA/record"
    "$FLATPAK_PROGRAM" --serve >"$WORKDIR/serving.log" 2>&1 &
    local serving=$! tries
    on_exit stop_process "$serving"
    for ((tries = 0; tries < 100; ++tries)); do
        [[ -S "$XDG_RUNTIME_DIR/app/$APP/browser.socket" ]] && break
        sleep 0.1
    done
    [[ -S "$XDG_RUNTIME_DIR/app/$APP/browser.socket" ]] ||
        fail "the serving instance did not start: $(cat "$WORKDIR/serving.log")"
    note "an instance of the Flatpak serves"

    # The list is read as a screen reader hears it: the toolkit speaks on the accessibility bus
    # once a screen reader has turned its switch on.
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:ScreenReaderEnabled \
        variant:boolean:true >/dev/null || fail "the accessibility bus did not start"
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_launcher
    local wizard menu
    wizard=$(wait_window "$INSTALLER_CAPTION" 60)
    timeout 10 xdotool windowfocus --sync "$wizard" || fail "could not focus the wizard"
    note "wizard up"
    wait_window_steady "$wizard" "the wizard"
    # The browser step starts on its list, by name: the native stand-in, the Flatpak, then the
    # system's default browser. Down twice picks the second, which is the Flatpak only when the
    # native stand-in is listed before it and anything else after.
    click_shown "$wizard" "Next > on the platform step" "${WIZARD_NEXT_1[@]}"
    /usr/bin/python3 "$here/atspi-browser-list.py" "$INSTALLER_CAPTION" >"$WORKDIR/offered" ||
        fail "the browser list could not be read"
    printf '%s\n' "Native Stand-in Browser is installed" "Sandboxed Stand-in Browser is installed" \
        "The system's default browser" >"$WORKDIR/offered.expected"
    diff "$WORKDIR/offered.expected" "$WORKDIR/offered" >&2 ||
        fail "the wizard offers other browsers (- expected, + offered)"
    note "the wizard offers: $(paste -sd '|' "$WORKDIR/offered")"
    press_keys "$wizard" Down Down
    click_shown "$wizard" "Next > on the browser step" "${WIZARD_NEXT_2[@]}"
    click_at "$wizard" "${WIZARD_NEXT_3[@]}"
    menu=$(wait_window "$VERSION_CAPTION" 30 "${MENU_SIZE[0]}")
    note "menu up"
    expect_configuration "$LAUNCHER/orvanemenu.ini" "$FLATPAK_PROGRAM"
    cp "$LAUNCHER/orvanemenu.ini" "$WORKDIR/flatpak.ini"

    click_at "$menu" "${MENU_COVER_1[@]}"
    wait_record 2
    wait_program_exit 20
    [[ "$PROGRAM_STATUS" == 0 ]] || fail "exit status $PROGRAM_STATUS after the launch, expected 0"
    wait "$serving" || fail "the serving instance failed: $(cat "$WORKDIR/serving.log")"
    DOCUMENT=$(/usr/bin/python3 "$here/sandbox-record.py" shared "$APP_DATA/record" "$LAUNCHER" \
        "$APP" handed) || fail "the launch with an instance running"
    expect_no_portal_complaint
    note "the running instance read the shared folder, document $DOCUMENT"
}

# The launcher started on its configuration, volume 1's cover clicked in its menu, the browser's
# record awaited and the program's end; then a second, were there one, has recorded too.
start_and_click_volume_one() {
    start_launcher
    wait_menu_without_wizard 60 "${CONSOLE_SIZE[0]}"
    click_at "$MENU_WINDOW" "${MENU_COVER_1[@]}"
    wait_record 1
    wait_program_exit 20
    [[ "$PROGRAM_STATUS" == 0 ]] || fail "exit status $PROGRAM_STATUS after the launch, expected 0"
    sleep 1
}

# A launch from a configuration naming `browser`: the Flatpak's own start reads the folder.
launch() { # <browser>
    local browser=$1
    rm -f "$APP_DATA/record"
    write_configuration "$LAUNCHER/orvanemenu.ini" "$browser"
    start_and_click_volume_one
    DOCUMENT=$(/usr/bin/python3 "$here/sandbox-record.py" shared "$APP_DATA/record" "$LAUNCHER" \
        "$APP" own) || fail "the launch through $browser"
    expect_no_portal_complaint
    note "$browser: the Flatpak read the shared folder, document $DOCUMENT"
}

# The Flatpak's program configured with no portal on the bus: the ordinary address, one start, and
# the reason on standard error.
launch_without_portal() {
    local url
    rm -f "$APP_DATA/record"
    write_configuration "$LAUNCHER/orvanemenu.ini" "$FLATPAK_PROGRAM"
    start_and_click_volume_one
    url="file://$(/usr/bin/python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1]))' \
        "$LAUNCHER/ambertides/start.html")"
    /usr/bin/python3 "$here/sandbox-record.py" ordinary "$APP_DATA/record" "$url" ||
        fail "the launch with the portal stopped"
    local complaints
    complaints=$(grep -c "document portal" "$PROGRAM_ERRORS" || true)
    [[ "$complaints" == 1 ]] ||
        fail "expected one line on standard error about the document portal, found $complaints:
$(cat "$PROGRAM_ERRORS")"
    grep "document portal" "$PROGRAM_ERRORS" | grep -q "$PORTAL" ||
        fail "the line about the portal does not say why: $(grep "document portal" "$PROGRAM_ERRORS")"
    note "portal stopped: the ordinary address, once; $(grep "document portal" "$PROGRAM_ERRORS")"
}

case "${1:-}" in
--inside) shift && inside "$@" ;;
--session) shift && session "$@" ;;
*) outside "$@" ;;
esac
