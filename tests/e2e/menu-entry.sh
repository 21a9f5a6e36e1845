#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The release folder's install-menu-entry, as a player runs it on the unpacked release archive in
# a folder whose name has a space, an accent and a $, with a private home and data folder. The
# entry it writes passes desktop-file-validate and starts the real program, in that folder, from
# the desktop launchers Debian packages: gtk-launch (by the application id, as a menu does),
# gio launch, exo-open (Xfce) and dex. KDE's kioclient5 is left out: it brings most of KDE.
# After the folder moves the entry hides, and running the installer again makes it follow.
# --remove takes the entry and its icon away and nothing else. A player without a home, an
# applications folder they cannot write and a missing program each end the installer with a
# message and a non-zero status, having written nothing.
# dex (0.9.0) keeps the backslashes of a double-quoted Exec argument, which the entry must use for
# a $ in the path, so it runs from a folder whose name has only a space and accents.
# Usage: menu-entry.sh <release archive>
set -euo pipefail
# shellcheck source=../../scripts/lib/e2e.sh
source "$(dirname "$0")/../../scripts/lib/e2e.sh"
archive=$1
here=$(cd "$(dirname "$0")" && pwd)
require_tools tar desktop-file-validate gtk-launch gio exo-open dex setpriv
[[ -f "$archive" ]] || fail "no release archive at $archive"
make_workdir
prepare_player

folder_name=$(basename "$archive" .tar.gz)
tar -xzf "$archive" -C "$WORKDIR"
launcher="$WORKDIR/Jeux é \$HOME"
mv "$WORKDIR/$folder_name" "$launcher"
home="$WORKDIR/player"
data="$WORKDIR/data"
entry="$data/applications/orvanemenu.desktop"
icon="$data/icons/hicolor/256x256/apps/orvanemenu.png"
mkdir -p "$home" "$data" "$WORKDIR/elsewhere"
cd "$WORKDIR/elsewhere"

menu_installer() { # <launcher folder> [option]
    env HOME="$home" XDG_DATA_HOME="$data" "$1/install-menu-entry" "${@:2}" >"$WORKDIR/installer.out" 2>&1 || {
        cat "$WORKDIR/installer.out" >&2
        fail "install-menu-entry ${*:2} failed in $1"
    }
}

# What the data folder holds, as check_folder_list lists it.
data_files() {
    folder_entries "$data"
}

# Starts the program through a desktop launcher and waits for it to narrate, in the folder's own
# log, that it runs from that folder; then ends it. The launchers leave the program detached:
# reap.py adopts it, and the program is ended as reap.py's child.
start_through() { # <launcher folder> <launcher command...>
    local folder=$1 tries
    shift
    rm -f "$folder/orvanemenu.log"
    start_program env HOME="$home" XDG_DATA_HOME="$data" NO_AT_BRIDGE=1 \
        DBUS_SESSION_BUS_ADDRESS="unix:path=$WORKDIR/no-session-bus" \
        python3 "$here/reap.py" "$@"
    for ((tries = 0; tries < 300; ++tries)); do
        if [[ -f "$folder/orvanemenu.log" ]] &&
            tr -d '\r' <"$folder/orvanemenu.log" | grep -Fxq "Game Launcher is running from: $folder"; then
            break
        fi
        program_running || fail "$* ended without starting the program in $folder"
        sleep 0.1
    done
    ((tries < 300)) || fail "$* did not start the program in $folder within 30 s"
    pkill -TERM -P "$PROGRAM_PID" 2>/dev/null || true
    wait_program_exit 20
    note "$*: the program started in $folder"
}

note "installing the menu entry"
menu_installer "$launcher"
validation=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $validation"
[[ -z "$validation" ]] || fail "desktop-file-validate: $validation"
cmp -s "$launcher/orvanemenu.png" "$icon" || fail "the icon is not at $icon"
grep -qx 'StartupWMClass=orvanemenu' "$entry" || fail "the entry does not name the window's class"

start_display
start_through "$launcher" gtk-launch orvanemenu
start_through "$launcher" gio launch "$entry"
start_through "$launcher" exo-open "$entry"

# Moved, the folder's old entry hides; the installer run again points it at the new place.
moved="$WORKDIR/Déplacé \$PATH"
mv "$launcher" "$moved"
! env HOME="$home" XDG_DATA_HOME="$data" gtk-launch orvanemenu >/dev/null 2>&1 ||
    fail "gtk-launch still started the entry of the moved folder"
menu_installer "$moved"
start_through "$moved" gtk-launch orvanemenu

plain="$WORKDIR/Jeux d été"
mv "$moved" "$plain"
menu_installer "$plain"
start_through "$plain" dex "$entry"

# Removal takes away the entry and the icon, and leaves the player's other entries and icons.
menu_installer "$plain" --remove
mkdir -p "$data/applications" "$data/icons/hicolor/256x256/apps" "$data/icons/hicolor/48x48/apps"
touch "$data/applications/other.desktop" "$data/icons/hicolor/256x256/apps/other.png" \
    "$data/icons/hicolor/48x48/apps/other.png"
data_files >"$WORKDIR/data.before"
menu_installer "$plain"
[[ -f "$entry" && -f "$icon" ]] || fail "the second install wrote no entry or icon"
menu_installer "$plain" --remove
same_entries "$(cat "$WORKDIR/data.before")" "$(data_files)" ||
    fail "removal left the data folder otherwise than before the install (< before, > after)"

# The path in the entry, for names with each character the Exec quoting escapes: in Exec, inside
# the double quotes, ", `, $ and \ take a backslash, then every backslash is doubled and % is
# written %%; TryExec has its backslashes doubled alone. The installer runs in a folder of that
# name beside a stand-in program recording the path it was started as, which gio launch starts,
# except with a %, which GLib leaves unexpanded in looking for the program. Each: the folder's
# name, the name as Exec writes it, as TryExec writes it.
# shellcheck disable=SC2016 # the names hold $ and ` as they are
names=(
    'Jeux é $HOME|Jeux é \\$HOME|Jeux é $HOME'
    'say "hi"|say \\"hi\\"|say "hi"'
    'tick `b`|tick \\`b\\`|tick `b`'
    'back\slash|back\\\\slash|back\\slash'
    '100% %f|100%% %%f|100% %f'
)
for case in "${names[@]}"; do
    IFS='|' read -r name in_exec in_try_exec <<<"$case"
    folder="$WORKDIR/names/$name"
    mkdir -p "$folder"
    cp "$plain/install-menu-entry" "$folder/"
    # shellcheck disable=SC2016 # the stand-in's own variables
    printf '#!/bin/sh\nprintf "%%s\\n" "$0" >"$ORVANE_E2E_RECORD"\n' >"$folder/orvanemenu"
    chmod 0755 "$folder/orvanemenu"
    menu_installer "$folder"
    grep -qxF "Exec=\"$WORKDIR/names/$in_exec/orvanemenu\"" "$entry" ||
        fail "$name: $(grep '^Exec=' "$entry"), expected Exec=\"$WORKDIR/names/$in_exec/orvanemenu\""
    grep -qxF "TryExec=$WORKDIR/names/$in_try_exec/orvanemenu" "$entry" ||
        fail "$name: $(grep '^TryExec=' "$entry"), expected TryExec=$WORKDIR/names/$in_try_exec/orvanemenu"
    [[ "$name" != *%* ]] || continue
    export ORVANE_E2E_RECORD="$WORKDIR/started as"
    rm -f "$ORVANE_E2E_RECORD"
    env HOME="$home" XDG_DATA_HOME="$data" gio launch "$entry" || fail "$name: gio launch failed"
    for ((tries = 0; tries < 50; ++tries)); do
        [[ ! -s "$ORVANE_E2E_RECORD" ]] || break
        sleep 0.1
    done
    [[ "$(cat "$ORVANE_E2E_RECORD" 2>/dev/null)" == "$folder/orvanemenu" ]] ||
        fail "$name: gio launch started \"$(cat "$ORVANE_E2E_RECORD" 2>/dev/null)\", expected $folder/orvanemenu"
done
menu_installer "$plain" --remove

# The failures, run as an unprivileged player (the superuser writes into any folder). Each: the
# case, the launcher folder, the environment, and a word the message must hold.
chmod -R a+rX "$WORKDIR"
no_program="$WORKDIR/without the program"
mkdir "$no_program"
cp "$plain/install-menu-entry" "$plain/orvanemenu.png" "$no_program/"
player_data="$PLAYER_HOME/.local/share"
mkdir -p "$player_data/applications" "$PLAYER_HOME/data"
chmod 0555 "$player_data/applications"
chown -R "$PLAYER" "$PLAYER_HOME/.local" "$PLAYER_HOME/data"
cases=(
    "no home|$plain|-u HOME -u XDG_DATA_HOME|HOME"
    "unwritable applications folder|$plain|HOME=$PLAYER_HOME|$player_data/applications"
    "program missing|$no_program|HOME=$PLAYER_HOME XDG_DATA_HOME=$PLAYER_HOME/data|$no_program/orvanemenu"
)
for case in "${cases[@]}"; do
    IFS='|' read -r what folder environment word <<<"$case"
    before=$(folder_entries "$PLAYER_HOME"; folder_entries "$folder")
    status=0
    # shellcheck disable=SC2086 # the environment is words for env
    as_player env $environment "$folder/install-menu-entry" >"$WORKDIR/case.out" 2>"$WORKDIR/case.err" ||
        status=$?
    ((status != 0)) || fail "$what: the installer succeeded"
    grep -qF "$word" "$WORKDIR/case.err" ||
        fail "$what: the message does not name $word: $(cat "$WORKDIR/case.err")"
    same_entries "$before" "$(folder_entries "$PLAYER_HOME"; folder_entries "$folder")" ||
        fail "$what: the installer wrote files (< before, > after)"
    note "$what: status $status, $(cat "$WORKDIR/case.err")"
done
note "done"
