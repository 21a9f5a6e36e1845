#!/bin/sh
# Puts the Orvane Game Launcher of this folder into the desktop's applications menu, for the user
# who runs it: a desktop entry named for the application id (orvanemenu, which Wayland docks match
# with the window) in $XDG_DATA_HOME/applications, starting the program here by its absolute path,
# and the icon in the user's hicolor icon theme. Run it again after moving the folder; with
# --remove it takes the entry and the icons it installed away again, and nothing else.
#
# Everything is checked before anything is written: a failure leaves the user's folders as they
# were. Only coreutils are needed; caches are refreshed only where the user already has them and
# the tool is installed.
set -u

id=orvanemenu
me=${0##*/}

die() {
    printf '%s: %s\n' "$me" "$*" >&2
    exit 1
}

usage() {
    printf 'usage: %s [--remove]\n' "$me"
    printf '  Adds the Orvane Game Launcher of this folder to your applications menu,\n'
    printf '  or with --remove takes it out again.\n'
}

mode=install
case $# in
0) ;;
1)
    case $1 in
    --remove) mode=remove ;;
    -h | --help) usage; exit 0 ;;
    *) usage >&2; exit 2 ;;
    esac
    ;;
*) usage >&2; exit 2 ;;
esac

# The user's data folder: $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
case ${XDG_DATA_HOME:-} in
/*) data=$XDG_DATA_HOME ;;
*)
    case ${HOME:-} in
    /*) data=$HOME/.local/share ;;
    *) die "neither XDG_DATA_HOME nor HOME is set to an absolute path: no place for the menu entry" ;;
    esac
    ;;
esac
applications=$data/applications
hicolor=$data/icons/hicolor
entry=$applications/$id.desktop

# A folder can be written into when it exists and is writable, or when the nearest folder above it
# that exists is (mkdir -p makes the rest).
can_write() {
    probe=$1
    while [ ! -e "$probe" ]; do
        probe=$(dirname -- "$probe")
    done
    [ -d "$probe" ] && [ -w "$probe" ] && [ -x "$probe" ]
}

# The icons this entry installs: one a size, all by the application id.
installed_icons() {
    for icon in "$hicolor"/*/apps/"$id".png; do
        [ -f "$icon" ] && printf '%s\n' "$icon"
    done
}

# Brings the caches the user already has up to date; a folder without one is left without.
refresh_caches() {
    if [ -f "$applications/mimeinfo.cache" ] && command -v update-desktop-database >/dev/null 2>&1; then
        update-desktop-database -q "$applications" 2>/dev/null || true
    fi
    if [ -f "$hicolor/index.theme" ] && command -v gtk-update-icon-cache >/dev/null 2>&1; then
        gtk-update-icon-cache -q "$hicolor" 2>/dev/null || true
    fi
}

if [ "$mode" = remove ]; then
    icons=$(installed_icons)
    if [ ! -e "$entry" ] && [ -z "$icons" ]; then
        printf 'The Orvane Game Launcher is not in your applications menu; nothing to remove.\n'
        exit 0
    fi
    if [ -e "$entry" ]; then
        can_write "$applications" || die "cannot write into $applications: the entry stays"
    fi
    rm -f -- "$entry" || die "could not remove $entry"
    printf '%s\n' "$icons" | while IFS= read -r icon; do
        [ -n "$icon" ] && rm -f -- "$icon"
    done
    refresh_caches
    printf 'Removed the Orvane Game Launcher from your applications menu.\n'
    exit 0
fi

# This folder, as an absolute path with links resolved. The x keeps a trailing new line of the
# name from being eaten by the command substitution.
folder=$(cd -- "$(dirname -- "$0")" && pwd -P && echo x) || die "cannot find the folder this script is in"
folder=${folder%?x}
program=$folder/$id
if [ ! -f "$program" ] || [ ! -x "$program" ]; then
    die "the program $program is missing or not executable: run this script from the launcher folder it came in"
fi
case $folder in
*[[:cntrl:]]*) die "the folder's name has control characters, which a menu entry cannot hold: rename $folder" ;;
esac
if command -v iconv >/dev/null 2>&1 && ! printf '%s' "$folder" | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1; then
    die "the folder's name is not UTF-8, which a menu entry must be: rename $folder"
fi
can_write "$applications" || die "cannot write into $applications: no menu entry added"
# GLib-based menus (GNOME, gtk-launch, gio) look for the program without turning %% back into %,
# and so leave such an entry out.
case $folder in
*%*) printf '%s: warning: GNOME and other GLib-based menus do not list a program whose path has a %%: rename %s\n' "$me" "$folder" >&2 ;;
esac

# The icon sizes come from the artwork: a PNG's width is the big-endian number at byte 16.
artwork=$folder/$id.png
size=
if [ -f "$artwork" ]; then
    size=$(od -An -tu1 -j16 -N4 -- "$artwork" | awk 'NF == 4 { print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }')
    case $size in
    '' | 0 | *[!0-9]*) die "$artwork is not a PNG picture" ;;
    esac
    can_write "$hicolor" || die "cannot write into $hicolor: no menu entry added"
fi

# The program's path as a desktop entry writes it. In Exec, as one double-quoted argument: ", `,
# $ and \ take a backslash; the value, a string, then doubles every backslash; % is written %%.
# TryExec is a plain string: its backslashes alone are doubled.
exec_path=$(printf '%s\n' "$program" | sed -e 's/[\\"`$]/\\&/g' -e 's/\\/\\\\/g' -e 's/%/%%/g'; echo x)
exec_path=${exec_path%?x}
try_exec=$(printf '%s\n' "$program" | sed -e 's/\\/\\\\/g'; echo x)
try_exec=${try_exec%?x}

mkdir -p -- "$applications" || die "could not make $applications"
temporary=$(mktemp -- "$applications/.$id.desktop.XXXXXX") || die "could not write into $applications"
if ! cat >"$temporary" <<ENTRY || ! chmod 0644 "$temporary"; then
[Desktop Entry]
Type=Application
Name=Orvane Game Launcher
Comment=Start the Orvane interactive story volumes
Exec="$exec_path"
TryExec=$try_exec
Icon=$id
StartupWMClass=$id
Terminal=false
Categories=Game;AdventureGame;
ENTRY
    rm -f -- "$temporary"
    die "could not write $entry"
fi

# Icons left by an earlier install at sizes the artwork no longer has go first.
installed_icons | while IFS= read -r icon; do rm -f -- "$icon"; done
if [ -n "$size" ]; then
    icon_folder=$hicolor/${size}x$size/apps
    if ! mkdir -p -- "$icon_folder" || ! cp -- "$artwork" "$icon_folder/$id.png"; then
        rm -f -- "$temporary"
        die "could not install the icon into $icon_folder"
    fi
fi
mv -f -- "$temporary" "$entry" || { rm -f -- "$temporary"; die "could not write $entry"; }
refresh_caches
printf 'Added the Orvane Game Launcher to your applications menu (%s), starting %s.\n' "$entry" "$program"
