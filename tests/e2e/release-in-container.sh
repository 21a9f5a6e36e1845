#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The release archive on a fresh Debian of the given release that has only what every graphical
# desktop has (the packages of cmake/linux-baseline.txt, with Liberation as its faces, not
# DejaVu): no Qt on bookworm; on trixie its own Qt 6.8 with its plug-ins. The environment points
# Qt at another Qt's plug-ins, theme and style, as a KDE or Qt desktop does: on trixie at the
# system's Qt, on bookworm at a copy of the folder's own plug-ins elsewhere (another build of the
# same Qt, which Qt would load). An ordinary user unpacks the archive in a folder of their home
# whose name has a space, an accent and a `$`, and does a first run by keys through the wizard up
# to a click on volume 1. The same archive is run the same way on this machine first, with the
# same environment aimed at this machine's own Qt.
#   - Qt's libraries and plug-ins are mapped from the release folder only (/proc/PID/maps);
#   - the browser starts once on the unpacked page, with the environment the program was given,
#     and the program ends with status 0;
#   - the wizard and the menu are byte-identical to this machine's pictures: the faces came
#     along, and no theme or style came in; on this machine the wizard's first step is
#     byte-identical to the README's picture of it (docs/screenshots/wizard-platform.png).
# The display (Xvfb) and the keys and mouse (xdotool) are this machine's, as a desktop's would be.
#
# Needs root (scripts/container.sh makes the container).
# Usage: release-in-container.sh <bookworm|trixie> <archive>
set -euo pipefail
# shellcheck source=../../scripts/lib/e2e.sh
source "$(dirname "$0")/../../scripts/lib/e2e.sh"
load_facts
(($# == 2)) || fail "usage: $0 <bookworm|trixie> <archive>"
release=$1 archive=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
require_tools import compare
require_first_run skip
[[ $(id -u) -eq 0 ]] || skip "making a container needs root"
# Inside a container (CI runs the test command in one too) there is no base to reuse and no
# mount namespace of the machine's own: these runs belong to the machine itself.
[[ -z "${ORVANE_CONTAINER:-}" ]] ||
    skip "this is a container: the release's container runs are made on the machine itself"
make_workdir
folder_name=$(basename "$archive" .tar.xz)

# The desktop baseline. Its faces are Liberation, installed first: it then satisfies fontconfig's
# need of some face, which apt would otherwise meet with DejaVu.
read -r -a packages <<<"$(sed -e '/^#/d' -e '/^[[:space:]]*$/d' "$top/cmake/linux-baseline.txt" |
    awk '{print $2}' | sort -u | paste -sd ' ')"
# Another Qt's environment: its plug-ins, KDE's theme, and a style that changes every control.
other_qt=(QT_QPA_PLATFORMTHEME=kde QT_STYLE_OVERRIDE=windows)
case "$release" in
bookworm) other_qt+=("QT_PLUGIN_PATH=/opt/another Qt/plugins") ;;
trixie)
    packages+=(libqt6widgets6 qt6-qpa-plugins qt6-wayland)
    other_qt+=(QT_PLUGIN_PATH=/usr/lib/x86_64-linux-gnu/qt6/plugins)
    ;;
*) fail "unknown release \"$release\"" ;;
esac

# Shared with the container at the same path, so that paths read the same on both sides.
shared="$WORKDIR/shared"
mkdir -m 0777 "$shared"
browser="$shared/stand-in browser"
install_recorder "$browser"
games_name='Mes jeux é $HOME'

# Every file mapped into the program that belongs to a Qt (its libraries and plug-ins) must come
# from the release folder.
expect_own_qt() { # <pid> <launcher folder>
    local pid=$1 launcher=$2 mapped foreign
    mapped=$(awk '$6 ~ /^\// { $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' "/proc/$pid/maps" |
        sort -u) || fail "cannot read the program's memory map"
    # Seen from outside a container, its files' paths start with the container's root.
    [[ $'\n'"$mapped"$'\n' == *"$launcher/lib/libQt6Core.so.6"$'\n'* ]] ||
        fail "Qt Core is not mapped from the release folder:
$(grep -i qt <<<"$mapped")"
    [[ $'\n'"$mapped"$'\n' == *"$launcher/plugins/platforms/libqxcb.so"$'\n'* ]] ||
        fail "the X11 plug-in is not mapped from the release folder"
    foreign=$(grep -iE 'qt6|/plugins/' <<<"$mapped" | grep -vF "$launcher/" || true)
    [[ -z "$foreign" ]] || fail "another Qt's files are mapped: $foreign"
}

# Pictures of the wizard's first step and of the menu, taken once each window holds still.
picture() { # <window> <file>
    wait_window_steady "$1" "the window"
    import -window "$1" -define png:exclude-chunks=date,time +repage "$2"
}

# Fails unless the picture is byte-identical to the expected one; the two are kept for a look.
# The wizard opens with a caret blinking in its platform box, caught in either phase: there, up
# to CARET_PIXELS (window-picture.py's bound for a caret) may differ.
readonly CARET_PIXELS=40
same_picture() { # <expected> <actual> <what> [--but-caret]
    local kept="${TMPDIR:-/tmp}/orvane-release-pictures" differing
    cmp -s "$1" "$2" && return 0
    if [[ "${4:-}" == --but-caret ]]; then
        differing=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
        [[ "$differing" =~ ^[0-9]+$ ]] && ((differing <= CARET_PIXELS)) && return 0
    fi
    mkdir -p "$kept"
    cp "$1" "$kept/expected-${1##*/}"
    cp "$2" "$kept/actual-${2##*/}"
    fail "$3 differs from ${1##*/} (both kept in $kept)"
}

# A first run of a started program, by keys, to a click on volume 1; the pictures go to
# $WORKDIR/<label>-*.png.
first_run() { # <label> <launcher folder> <pid file>
    local label=$1 launcher=$2 pid_file=$3 wizard menu tries
    wizard=$(wait_window "$INSTALLER_CAPTION" 900)
    note "$label: wizard up"
    picture "$wizard" "$WORKDIR/$label-wizard.png"
    for ((tries = 0; tries < 50; ++tries)); do
        [[ -s "$pid_file" ]] && break
        sleep 0.1
    done
    expect_own_qt "$(<"$pid_file")" "$launcher"
    cp "/proc/$(<"$pid_file")/environ" "$WORKDIR/$label-environment" ||
        fail "$label: cannot read the program's environment"
    wizard_by_keys "$wizard" "$browser"
    menu=$(wait_window "$VERSION_CAPTION" 60 "${MENU_SIZE[0]}")
    note "$label: menu up"
    picture "$menu" "$WORKDIR/$label-menu.png"
    click_at "$menu" "${MENU_COVER_1[@]}"
    wait_program_exit 60
    note "$label: ended with status $PROGRAM_STATUS"
    expect_configuration "$launcher/orvanemenu.ini" "$browser"
    python3 "$here/check-browser-record.py" "$ORVANE_RECORD_FILE" "$launcher/ambertides/start.html" ||
        fail "$label: the browser was not started once on the unpacked page"
    # Another Qt's pointers, set aside while the folder's own Qt started, are the browser's again.
    python3 "$here/check-browser-environment.py" "$ORVANE_RECORD_FILE.environment" \
        "$WORKDIR/$label-environment" "$launcher" "${other_qt[@]%%=*}" ||
        fail "$label: the browser did not get the player's environment back"
}

start_display

note "on this machine"
here_games="$WORKDIR/here/$games_name"
mkdir -p "$here_games"
tar -xJf "$archive" -C "$here_games"
export ORVANE_RECORD_FILE="$WORKDIR/here/browser record"
start_program env "${other_qt[@]:0:2}" QT_PLUGIN_PATH=/usr/lib/x86_64-linux-gnu/qt6/plugins \
    bash -c 'echo $$ >"$0"; exec "$1"' "$WORKDIR/here/pid" "$here_games/$folder_name/orvanemenu"
first_run here "$here_games/$folder_name" "$WORKDIR/here/pid"
[[ "$PROGRAM_STATUS" == 0 ]] || fail "exit status $PROGRAM_STATUS on this machine, expected 0"
same_picture "$top/docs/screenshots/wizard-platform.png" "$WORKDIR/here-wizard.png" \
    "the release folder's wizard on this machine" --but-caret

# The player in the container: the packages, an ordinary user whose home is shared, the archive
# unpacked there, and the program started as that user with another Qt's environment.
home="$shared/player"
cat >"$shared/player.sh" <<'EOF_PLAYER'
set -euo pipefail
release=$1 archive=$2 home=$3 games_name=$4 folder_name=$5 record=$6
shift 6
count=$1
shift
environment=("${@:1:count}")
packages=("${@:count+1}")
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# xz unpacks the archive (tar calls it): a desktop has it, a minimal base has not.
apt-get install -y -qq --no-install-recommends fonts-liberation xz-utils >/dev/null
apt-get install -y -qq --no-install-recommends "${packages[@]}" >/dev/null
# What this desktop is: no DejaVu Sans; Qt only where the release says so.
if [[ -n "$(find /usr/share/fonts -name 'DejaVuSans*.ttf' ! -name 'DejaVuSansMono*')" ]]; then
    echo "player: DejaVu Sans came in with the baseline" >&2
    exit 3
fi
[[ "$release" == trixie ]] || ! ls /usr/lib/x86_64-linux-gnu/libQt6* >/dev/null 2>&1 || {
    echo "player: a Qt came in with the baseline" >&2
    exit 3
}
useradd --home-dir "$home" --no-create-home --shell /bin/bash player
install -d -o player -g player -m 0755 "$home"
install -d -o player -g player -m 0700 /tmp/runtime-player
launcher="$home/$games_name/$folder_name"
as_player() {
    setpriv --reuid=player --regid=player --clear-groups env -i HOME="$home" \
        PATH=/usr/bin:/bin DISPLAY="$DISPLAY" XDG_RUNTIME_DIR=/tmp/runtime-player "$@"
}
as_player mkdir -p "$home/$games_name"
as_player tar -xJf "$archive" -C "$home/$games_name"
# Another build of the same Qt's plug-ins, elsewhere.
if [[ "$release" == bookworm ]]; then
    mkdir -p "/opt/another Qt"
    cp -a "$launcher/plugins" "/opt/another Qt/"
fi
cd "$home"
# Started as a process of its own (not a function's subshell), so that its id is the program's.
setpriv --reuid=player --regid=player --clear-groups env -i HOME="$home" PATH=/usr/bin:/bin \
    DISPLAY="$DISPLAY" XDG_RUNTIME_DIR=/tmp/runtime-player QT_QPA_PLATFORM=xcb \
    ORVANE_RECORD_FILE="$record" "${environment[@]}" "$launcher/orvanemenu" &
echo $! >"$home/../pid"
status=0
wait $! || status=$?
exit "$status"
EOF_PLAYER

note "starting a fresh $release with the archive"
mkdir -m 0777 "$shared/archive"
cp "$archive" "$shared/archive/"
export ORVANE_RECORD_FILE="$shared/browser record"
# The container script undoes its mounts when told to stop; a KILL would leave them behind.
start_program --stop-signal TERM "$top/scripts/container.sh" --display --bind "$shared:$shared" \
    "$release" 'bash "$@"' "$shared/player.sh" "$release" "$shared/archive/$(basename "$archive")" \
    "$home" "$games_name" "$folder_name" "$ORVANE_RECORD_FILE" "${#other_qt[@]}" "${other_qt[@]}" \
    "${packages[@]}"
# Making the container and installing the packages take minutes the first time.
first_run "$release" "$home/$games_name/$folder_name" "$shared/pid"
[[ "$PROGRAM_STATUS" == 0 ]] || fail "exit status $PROGRAM_STATUS in the container, expected 0"
same_picture "$WORKDIR/here-wizard.png" "$WORKDIR/$release-wizard.png" "the wizard in $release" --but-caret
same_picture "$WORKDIR/here-menu.png" "$WORKDIR/$release-menu.png" "the menu in $release"
note "done"
