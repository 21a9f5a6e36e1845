#!/bin/sh
# Puts the Orvane Game Launcher of this folder into the desktop's applications menu, for the user
# who runs it: a desktop entry named for the application id (orvanemenu, which Wayland docks match
# with the window) in $XDG_DATA_HOME/applications, and the icon in the user's hicolor icon theme.
# The entry starts the program through a link in the user's data folder ($XDG_DATA_HOME/orvanemenu/
# orvanemenu) that points here: the folder's own name may hold characters that some launchers
# cannot take in an entry's command ($, `, " and \ for dex, % for GLib's menus), the link's path
# holds none of them, and the program finds its folder by following the link. Run it again after
# moving the folder; with --remove it takes the entry, the icons and the link it installed away
# again, and nothing else, wherever the launcher folder has gone since; when one of their folders
# cannot be written, all of them stay.
#
# Everything is checked, and every new file made beside the place it goes, before anything of the
# user's is replaced: a failure leaves the user's folders as they were. Only coreutils are needed;
# caches are refreshed only where the user already has them and the tool is installed.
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
links=$data/$id
link=$links/$id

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
    if [ ! -e "$entry" ] && [ -z "$icons" ] && [ ! -L "$link" ]; then
        printf 'The Orvane Game Launcher is not in your applications menu; nothing to remove.\n'
        exit 0
    fi
    # Every folder something goes from is checked first: one that cannot be written keeps
    # everything, so that a failed removal leaves the entry whole, as it was.
    if [ -e "$entry" ]; then
        can_write "$applications" || die "cannot write into $applications: the entry stays"
    fi
    while IFS= read -r icon; do
        [ -z "$icon" ] || can_write "${icon%/*}" || die "cannot write into ${icon%/*}: the entry stays"
    done <<ICONS
$icons
ICONS
    if [ -L "$link" ]; then
        can_write "$links" || die "cannot write into $links: the entry stays"
    fi
    rm -f -- "$entry" || die "could not remove $entry"
    # A file that still cannot go (another user's, in a shared folder) is named and stays; the rest
    # goes, and the removal fails.
    stayed=
    while IFS= read -r icon; do
        if [ -n "$icon" ] && ! rm -f -- "$icon"; then
            printf '%s: could not remove %s\n' "$me" "$icon" >&2
            stayed=yes
        fi
    done <<ICONS
$icons
ICONS
    if [ -L "$link" ]; then
        if rm -f -- "$link"; then
            rmdir -- "$links" 2>/dev/null
        else
            printf '%s: could not remove %s\n' "$me" "$link" >&2
            stayed=yes
        fi
    fi
    refresh_caches
    [ -z "$stayed" ] || exit 1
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
# The entry names the link, so the launcher folder's own name may be anything; the data folder's
# is written into the entry.
case $link in
*[[:cntrl:]]*) die "the data folder's name has control characters, which a menu entry cannot hold: $data" ;;
esac
if command -v iconv >/dev/null 2>&1 && ! printf '%s' "$link" | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1; then
    die "the data folder's name is not UTF-8, which a menu entry must be: $data"
fi
can_write "$applications" || die "cannot write into $applications: no menu entry added"
can_write "$links" || die "cannot write into $links: no menu entry added"
if [ -e "$link" ] && [ ! -L "$link" ]; then
    die "$link is in the way of the link to the program: move it away"
fi
# GLib-based menus (GNOME, gtk-launch, gio) look for the program without turning %% back into %,
# and so leave such an entry out. Only the data folder's own name can bring one in.
case $link in
*%*) printf '%s: warning: GNOME and other GLib-based menus do not list a program whose path has a %%, as %s has\n' "$me" "$data" >&2 ;;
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

# Makes a folder and the missing ones above it; prints the topmost one it made (nothing when the
# folder was there already), for undo.
make_folder() { # <folder>
    top=
    probe=$1
    while [ ! -e "$probe" ]; do
        top=$probe
        probe=$(dirname -- "$probe")
    done
    mkdir -p -- "$1" || return 1
    printf '%s' "$top"
}

# Takes a folder that make_folder made away again, and the folders it made above it, each only
# when empty.
unmake_folder() { # <folder> <topmost folder made>
    [ -n "$2" ] || return 0
    gone=$1
    while rmdir -- "$gone" 2>/dev/null && [ "$gone" != "$2" ]; do
        gone=$(dirname -- "$gone")
    done
}

# What this run has made so far, taken away again on a failure, the latest first.
temporary_entry=''
temporary_icon=''
temporary_links=''
made_applications=''
made_icons=''
made_links=''
icon_folder=$hicolor
undo() {
    [ -z "$temporary_links" ] || rm -rf -- "$temporary_links"
    [ -z "$temporary_icon" ] || rm -f -- "$temporary_icon"
    [ -z "$temporary_entry" ] || rm -f -- "$temporary_entry"
    unmake_folder "$links" "$made_links"
    unmake_folder "$icon_folder" "$made_icons"
    unmake_folder "$applications" "$made_applications"
}
undo_and_die() {
    undo
    die "$@"
}

# The link's path as a desktop entry writes it. In Exec, as one double-quoted argument: ", `,
# $ and \ take a backslash; the value, a string, then doubles every backslash; % is written %%.
# TryExec is a plain string: its backslashes alone are doubled. Only a data folder named with
# them needs any of this.
exec_path=$(printf '%s\n' "$link" | sed -e 's/[\\"`$]/\\&/g' -e 's/\\/\\\\/g' -e 's/%/%%/g'; echo x)
exec_path=${exec_path%?x}
try_exec=$(printf '%s\n' "$link" | sed -e 's/\\/\\\\/g'; echo x)
try_exec=${try_exec%?x}

made_applications=$(make_folder "$applications") || undo_and_die "could not make $applications"
temporary_entry=$(mktemp -- "$applications/.$id.desktop.XXXXXX") || undo_and_die "could not write into $applications"
if ! cat >"$temporary_entry" <<ENTRY || ! chmod 0644 "$temporary_entry"; then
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
    undo_and_die "could not write $entry"
fi

icon=
if [ -n "$size" ]; then
    icon_folder=$hicolor/${size}x$size/apps
    icon=$icon_folder/$id.png
    made_icons=$(make_folder "$icon_folder") || undo_and_die "could not install the icon into $icon_folder"
    temporary_icon=$(mktemp -- "$icon_folder/.$id.png.XXXXXX") || undo_and_die "could not install the icon into $icon_folder"
    if ! cp -- "$artwork" "$temporary_icon" || ! chmod 0644 "$temporary_icon"; then
        undo_and_die "could not install the icon into $icon_folder"
    fi
fi

made_links=$(make_folder "$links") || undo_and_die "could not make $links"
temporary_links=$(mktemp -d -- "$links/.$id.XXXXXX") || undo_and_die "could not write into $links"
ln -s -- "$program" "$temporary_links/$id" || undo_and_die "could not make the link $link"

# Everything is in place beside where it goes: each now takes the place of the old one by a
# rename within its own folder.
mv -fT -- "$temporary_links/$id" "$link" || undo_and_die "could not make the link $link"
rmdir -- "$temporary_links"
temporary_links=
if [ -n "$icon" ]; then
    mv -f -- "$temporary_icon" "$icon" || undo_and_die "could not install the icon into $icon_folder"
    temporary_icon=
fi
mv -f -- "$temporary_entry" "$entry" || undo_and_die "could not write $entry"
temporary_entry=

# Icons left by an earlier install at sizes the artwork no longer has go last.
installed_icons | while IFS= read -r old; do
    [ "$old" = "$icon" ] || rm -f -- "$old"
done
refresh_caches
printf 'Added the Orvane Game Launcher to your applications menu (%s), starting %s.\n' "$entry" "$program"
