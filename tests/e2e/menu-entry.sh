#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The release folder's install-menu-entry, as a player runs it on the unpacked release archive in
# a folder whose name has a space, an accent and a $, with a private home and data folder. The
# entry it writes passes desktop-file-validate, names the program by a link in the data folder,
# and starts the real program, in that folder, from each desktop launcher Debian packages:
# gtk-launch (by the application id, as a menu does), gio launch, exo-open (Xfce) and dex. KDE's
# kioclient5 is left out: it brings most of KDE. After the folder moves the entry hides, and
# running the installer again makes it follow. Each option is checked right after it runs:
# --help and a wrong option change nothing, --remove takes the entry, its icon and the link away
# and nothing else, also once the folder has moved or gone, and says so when there is nothing to
# remove. Every launcher starts the program from folders named with each character an entry's
# command would have to escape. A player without a home, folders they cannot write and a missing
# program each end the installer, and its removal, with a message and a non-zero status, their
# folders as they were, an earlier install included; an icon or the link that cannot be removed
# is named alone, and the removal claims nothing.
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

folder_name=$(basename "$archive" .tar.xz)
tar -xJf "$archive" -C "$WORKDIR"
launcher="$WORKDIR/Jeux é \$HOME"
mv "$WORKDIR/$folder_name" "$launcher"
home="$WORKDIR/player"
data="$WORKDIR/data"
entry="$data/applications/orvanemenu.desktop"
icon="$data/icons/hicolor/256x256/apps/orvanemenu.png"
link="$data/orvanemenu/orvanemenu"
mkdir -p "$home" "$data" "$WORKDIR/elsewhere"
cd "$WORKDIR/elsewhere"

menu_installer() { # <launcher folder> [option]
    env HOME="$home" XDG_DATA_HOME="$data" "$1/install-menu-entry" "${@:2}" >"$WORKDIR/installer.out" 2>&1 || {
        cat "$WORKDIR/installer.out" >&2
        fail "install-menu-entry ${*:2} failed in $1"
    }
}

# What a folder holds: its paths as check_folder_list lists them, where each link points, and
# each file's checksum.
state_of() { # <folder>
    folder_entries "$1"
    (cd "$1" && find . -type l -printf '%P -> %l\n' && find . -type f -exec cksum {} +) | LC_ALL=C sort
}

# Runs the installer in a folder with the options given; sets STATUS and leaves its output in
# installer.out and installer.err.
run_installer() { # <launcher folder> [option...]
    STATUS=0
    env HOME="$home" XDG_DATA_HOME="$data" "$1/install-menu-entry" "${@:2}" \
        >"$WORKDIR/installer.out" 2>"$WORKDIR/installer.err" || STATUS=$?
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
# The entry names the program by the link, whose path has none of the folder's characters.
grep -qxF "Exec=\"$link\"" "$entry" || fail "$(grep '^Exec=' "$entry"), expected Exec=\"$link\""
grep -qxF "TryExec=$link" "$entry" || fail "$(grep '^TryExec=' "$entry"), expected TryExec=$link"
[[ "$(readlink "$link")" == "$launcher/orvanemenu" ]] || fail "the link points at $(readlink "$link")"

start_display
start_through "$launcher" gtk-launch orvanemenu
start_through "$launcher" gio launch "$entry"
start_through "$launcher" exo-open "$entry"
start_through "$launcher" dex "$entry"

# Moved, the folder's old entry hides; the installer run again points it at the new place.
moved="$WORKDIR/Déplacé \$PATH"
mv "$launcher" "$moved"
! env HOME="$home" XDG_DATA_HOME="$data" gtk-launch orvanemenu >/dev/null 2>&1 ||
    fail "gtk-launch still started the entry of the moved folder"
menu_installer "$moved"
start_through "$moved" gtk-launch orvanemenu

# Each option's own effect, checked right after it runs, beside the player's other entries and
# icons. --help and wrong options answer and change nothing.
mkdir -p "$data/applications" "$data/icons/hicolor/256x256/apps" "$data/icons/hicolor/48x48/apps"
touch "$data/applications/other.desktop" "$data/icons/hicolor/256x256/apps/other.png" \
    "$data/icons/hicolor/48x48/apps/other.png"
installed=$(state_of "$data")
options=(
    "0|usage:|--help"
    "0|usage:|-h"
    "2||--bogus"
    "2||--remove --remove"
)
for case in "${options[@]}"; do
    IFS='|' read -r expected_status says arguments <<<"$case"
    # shellcheck disable=SC2086 # the options are words
    run_installer "$moved" $arguments
    ((STATUS == expected_status)) || fail "$arguments: status $STATUS, expected $expected_status"
    if [[ -n "$says" ]]; then
        grep -q "^$says" "$WORKDIR/installer.out" || fail "$arguments: no usage on its output"
    else
        grep -q "^usage:" "$WORKDIR/installer.err" || fail "$arguments: no usage on its error output"
    fi
    same_entries "$installed" "$(state_of "$data")" || fail "$arguments changed the data folder"
done

# --remove takes the entry, the icon and the link (with its folder) away, and nothing else.
run_installer "$moved" --remove
((STATUS == 0)) || fail "--remove: status $STATUS: $(cat "$WORKDIR/installer.err")"
[[ ! -e "$entry" && ! -e "$icon" && ! -L "$link" && ! -e "$data/orvanemenu" ]] ||
    fail "--remove left the entry, the icon or the link"
removed=$(state_of "$data")
same_entries "$(grep -v orvanemenu <<<"$installed")" "$removed" ||
    fail "--remove changed more than its own files (< expected, > after)"
# Again, with nothing to remove, it says so and changes nothing.
run_installer "$moved" --remove
((STATUS == 0)) || fail "--remove again: status $STATUS"
grep -q "nothing to remove" "$WORKDIR/installer.out" || fail "--remove again: $(cat "$WORKDIR/installer.out")"
same_entries "$removed" "$(state_of "$data")" || fail "--remove with nothing installed changed the data folder"
# Installing adds only its own files, and removing them again leaves the folder as it was.
menu_installer "$moved"
[[ -f "$entry" && -f "$icon" && "$(readlink "$link")" == "$moved/orvanemenu" ]] ||
    fail "the install after a removal wrote no entry, icon or link"
same_entries "$removed" "$(state_of "$data" | grep -v orvanemenu)" ||
    fail "the install changed more than its own files (< before, > after)"
menu_installer "$moved" --remove
same_entries "$removed" "$(state_of "$data")" ||
    fail "install and removal left the data folder otherwise than before (< before, > after)"

# The launcher folder moved or deleted since the install leaves the link dangling: --remove, run
# from the folder's new place or from a copy of the installer elsewhere, takes the entry, the icon
# and the link away all the same, and nothing else.
gone="$WORKDIR/installed then gone"
lone="$WORKDIR/another installer"
mkdir "$lone"
cp "$moved/install-menu-entry" "$lone/"
for way in moved deleted; do
    cp -al "$moved" "$gone"
    menu_installer "$gone"
    if [[ $way == moved ]]; then
        mv "$gone" "$gone, moved"
        from="$gone, moved"
    else
        rm -rf "$gone"
        from=$lone
    fi
    [[ -L "$link" && ! -e "$link" ]] || fail "$way: the link does not dangle"
    run_installer "$from" --remove
    ((STATUS == 0)) || fail "$way: --remove: status $STATUS: $(cat "$WORKDIR/installer.err")"
    same_entries "$removed" "$(state_of "$data")" ||
        fail "$way: --remove left the data folder otherwise than before the install (< before, > after)"
    rm -rf "$gone, moved"
    note "folder $way: --remove took the entry, the icon and the dangling link away"
done

# The characters an entry's command would escape, in the folder's name: the entry names the link
# all the same, and every launcher starts the program from there. Each folder holds a stand-in
# program that records the path it runs from, its link followed.
# shellcheck disable=SC2016 # the names hold $ and ` as they are
names=('Jeux é $HOME' 'say "hi"' 'tick `b`' 'back\slash' '100% %f')
export ORVANE_E2E_RECORD="$WORKDIR/started as"
for name in "${names[@]}"; do
    folder="$WORKDIR/names/$name"
    mkdir -p "$folder"
    cp "$moved/install-menu-entry" "$folder/"
    # shellcheck disable=SC2016 # the stand-in's own variables
    printf '#!/bin/sh\nreadlink -f -- "$0" >"$ORVANE_E2E_RECORD"\n' >"$folder/orvanemenu"
    chmod 0755 "$folder/orvanemenu"
    menu_installer "$folder"
    grep -qxF "Exec=\"$link\"" "$entry" || fail "$name: $(grep '^Exec=' "$entry")"
    real=$(readlink -f -- "$folder/orvanemenu")
    for starter in gtk-launch gio exo-open dex; do
        case $starter in
        gtk-launch) command=(gtk-launch orvanemenu) ;;
        gio) command=(gio launch "$entry") ;;
        *) command=("$starter" "$entry") ;;
        esac
        rm -f "$ORVANE_E2E_RECORD"
        env HOME="$home" XDG_DATA_HOME="$data" NO_AT_BRIDGE=1 \
            DBUS_SESSION_BUS_ADDRESS="unix:path=$WORKDIR/no-session-bus" "${command[@]}" \
            >/dev/null 2>&1 || fail "$name: $starter failed"
        for ((tries = 0; tries < 100; ++tries)); do
            [[ ! -s "$ORVANE_E2E_RECORD" ]] || break
            sleep 0.1
        done
        [[ "$(cat "$ORVANE_E2E_RECORD" 2>/dev/null)" == "$real" ]] ||
            fail "$name: $starter started \"$(cat "$ORVANE_E2E_RECORD" 2>/dev/null)\", expected $real"
    done
    note "$name: started by each launcher"
done
menu_installer "$moved" --remove

# A data folder named with those characters is the one place the entry has to escape them: in
# Exec, inside the double quotes, ", `, $ and \ take a backslash, then every backslash is doubled
# and % is written %%; TryExec has its backslashes doubled alone. Each: the data folder's name, as
# Exec writes it, as TryExec writes it. gio launch starts the stand-in through it, except with a
# %, which GLib leaves unexpanded in looking for the program, and of which the installer warns.
# shellcheck disable=SC2016 # the names hold $ and ` as they are
data_names=(
    'Jeux é $HOME|Jeux é \\$HOME|Jeux é $HOME'
    'say "hi"|say \\"hi\\"|say "hi"'
    'tick `b`|tick \\`b\\`|tick `b`'
    'back\slash|back\\\\slash|back\\slash'
    '100% %f|100%% %%f|100% %f'
)
folder="$WORKDIR/names/say \"hi\""
for case in "${data_names[@]}"; do
    IFS='|' read -r name in_exec in_try_exec <<<"$case"
    named_data="$WORKDIR/data named/$name"
    env HOME="$home" XDG_DATA_HOME="$named_data" "$folder/install-menu-entry" >"$WORKDIR/installer.out" 2>&1 ||
        fail "$name: the installer failed: $(cat "$WORKDIR/installer.out")"
    named_entry="$named_data/applications/orvanemenu.desktop"
    grep -qxF "Exec=\"$WORKDIR/data named/$in_exec/orvanemenu/orvanemenu\"" "$named_entry" ||
        fail "$name: $(grep '^Exec=' "$named_entry"), expected Exec=\"$WORKDIR/data named/$in_exec/orvanemenu/orvanemenu\""
    grep -qxF "TryExec=$WORKDIR/data named/$in_try_exec/orvanemenu/orvanemenu" "$named_entry" ||
        fail "$name: $(grep '^TryExec=' "$named_entry"), expected TryExec=$WORKDIR/data named/$in_try_exec/orvanemenu/orvanemenu"
    if [[ "$name" == *%* ]]; then
        grep -q "warning: GNOME" "$WORKDIR/installer.out" || fail "$name: no warning of the %"
        continue
    fi
    rm -f "$ORVANE_E2E_RECORD"
    env HOME="$home" XDG_DATA_HOME="$named_data" gio launch "$named_entry" || fail "$name: gio launch failed"
    for ((tries = 0; tries < 50; ++tries)); do
        [[ ! -s "$ORVANE_E2E_RECORD" ]] || break
        sleep 0.1
    done
    [[ "$(cat "$ORVANE_E2E_RECORD" 2>/dev/null)" == "$(readlink -f -- "$folder/orvanemenu")" ]] ||
        fail "$name: gio launch started \"$(cat "$ORVANE_E2E_RECORD" 2>/dev/null)\""
done

# The failures, run as an unprivileged player (the superuser writes into any folder). Each: the
# case, the launcher folder, the environment, the option, and a word the message must hold. The
# player's folders, an earlier install with an icon at a size the artwork no longer has among
# them, stay as they were: nothing written, replaced or removed. A removal that cannot write into
# one of the folders it removes from keeps the entry whole.
chmod -R a+rX "$WORKDIR"
no_program="$WORKDIR/without the program"
mkdir "$no_program"
cp "$moved/install-menu-entry" "$moved/orvanemenu.png" "$no_program/"
player_data="$PLAYER_HOME/.local/share"
mkdir -p "$player_data/applications" "$PLAYER_HOME/data"
chmod 0555 "$player_data/applications"
chown -R "$PLAYER" "$PLAYER_HOME/.local" "$PLAYER_HOME/data"
earlier="$PLAYER_HOME/earlier"
for kind in applications icon link; do
    as_player env HOME="$PLAYER_HOME" XDG_DATA_HOME="$earlier-$kind" "$moved/install-menu-entry" >/dev/null ||
        fail "the player's earlier install failed"
    as_player mkdir -p "$earlier-$kind/icons/hicolor/48x48/apps"
    as_player touch "$earlier-$kind/icons/hicolor/48x48/apps/orvanemenu.png"
done
chmod 0555 "$earlier-applications/applications" "$earlier-icon/icons/hicolor/256x256/apps" \
    "$earlier-link/orvanemenu"
cases=(
    "no home|$moved|-u HOME -u XDG_DATA_HOME||HOME"
    "unwritable applications folder|$moved|HOME=$PLAYER_HOME||$player_data/applications"
    "program missing|$no_program|HOME=$PLAYER_HOME XDG_DATA_HOME=$PLAYER_HOME/data||$no_program/orvanemenu"
    "unwritable icon folder, earlier install|$moved|HOME=$PLAYER_HOME XDG_DATA_HOME=$earlier-icon||$earlier-icon/icons/hicolor/256x256/apps"
    "unwritable link folder, earlier install|$moved|HOME=$PLAYER_HOME XDG_DATA_HOME=$earlier-link||$earlier-link/orvanemenu"
    "removal, unwritable applications folder|$moved|HOME=$PLAYER_HOME XDG_DATA_HOME=$earlier-applications|--remove|$earlier-applications/applications"
    "removal, unwritable icon folder|$moved|HOME=$PLAYER_HOME XDG_DATA_HOME=$earlier-icon|--remove|$earlier-icon/icons/hicolor/256x256/apps"
    "removal, unwritable link folder|$moved|HOME=$PLAYER_HOME XDG_DATA_HOME=$earlier-link|--remove|$earlier-link/orvanemenu"
)
for case in "${cases[@]}"; do
    IFS='|' read -r what folder environment option word <<<"$case"
    before=$(state_of "$PLAYER_HOME"; state_of "$folder")
    status=0
    # shellcheck disable=SC2086 # the environment is words for env, the option none or one word
    as_player env $environment "$folder/install-menu-entry" $option >"$WORKDIR/case.out" 2>"$WORKDIR/case.err" ||
        status=$?
    ((status != 0)) || fail "$what: the installer succeeded"
    grep -qF "$word" "$WORKDIR/case.err" ||
        fail "$what: the message does not name $word: $(cat "$WORKDIR/case.err")"
    same_entries "$before" "$(state_of "$PLAYER_HOME"; state_of "$folder")" ||
        fail "$what: the installer changed the player's folders (< before, > after)"
    note "$what: status $status, $(cat "$WORKDIR/case.err")"
done

# A file that cannot go even from a folder the player can write into (another user's, where the
# folder has the sticky bit) is named and stays, the rest goes, and the removal fails: it says
# which file stayed and nothing else, and does not claim the launcher is out of the menu. Each:
# the file that stays, and how it becomes another user's.
if [[ $(id -u) -eq 0 ]]; then
    shared="$PLAYER_HOME/shared"
    shared_icon="$shared/icons/hicolor/48x48/apps/orvanemenu.png"
    shared_link="$shared/orvanemenu/orvanemenu"
    # shellcheck disable=SC2016 # the commands are run by bash -c with their own $0
    stays=(
        "$shared_icon|touch \"\$0\""
        "$shared_link|ln -sfn \"\$(readlink \"\$0\")\" \"\$0\""
    )
    for case in "${stays[@]}"; do
        IFS='|' read -r stayed make_foreign <<<"$case"
        rm -rf "$shared"
        as_player env HOME="$PLAYER_HOME" XDG_DATA_HOME="$shared" "$moved/install-menu-entry" >/dev/null ||
            fail "the player's install beside a shared folder failed"
        mkdir -p "${stayed%/*}"
        chown root: "${stayed%/*}"
        chmod 1777 "${stayed%/*}"
        bash -c "$make_foreign" "$stayed"
        status=0
        as_player env HOME="$PLAYER_HOME" XDG_DATA_HOME="$shared" "$moved/install-menu-entry" --remove \
            >"$WORKDIR/case.out" 2>"$WORKDIR/case.err" || status=$?
        ((status != 0)) || fail "another user's ${stayed##*/}: the removal succeeded: $(cat "$WORKDIR/case.out")"
        [[ ! -s "$WORKDIR/case.out" ]] ||
            fail "another user's $stayed: the removal said: $(cat "$WORKDIR/case.out")"
        # rm gives its own reason first.
        [[ "$(grep -v '^rm: ' "$WORKDIR/case.err")" == "install-menu-entry: could not remove $stayed" ]] ||
            fail "another user's $stayed: the removal said on its error output: $(cat "$WORKDIR/case.err")"
        left=$(cd "$shared" && find . \( -type f -o -type l \) -printf '%P\n')
        [[ "$left" == "${stayed#"$shared"/}" ]] ||
            fail "another user's $stayed: the removal left $(paste -sd ' ' <<<"$left")"
        note "another user's ${stayed#"$shared"/}: status $status, $(tail -n 1 "$WORKDIR/case.err")"
    done
fi
note "done"
