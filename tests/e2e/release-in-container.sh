#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The release archive on a fresh Debian of the given release, as a player installs it: a minimal
# container that gets nothing but the README's install line, the archive unpacked into a folder
# whose name has a space, and a configuration naming a stand-in browser. The display (Xvfb) and
# the mouse (xdotool) are this machine's, as a desktop would be. The menu must appear, the log be
# written in the unpacked folder, and a click on the first cover start the browser once on the
# unpacked sample page; the program then ends with status 0.
#
# Needs root (scripts/container.sh makes the container).
# Usage: release-in-container.sh <release> <archive>
set -euo pipefail
# shellcheck source=../../scripts/lib/e2e.sh
source "$(dirname "$0")/../../scripts/lib/e2e.sh"
(($# == 2)) || fail "usage: $0 <release> <archive>"
release=$1 archive=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
require_tools
make_workdir

# The README's own install line, so that this shows what the README promises.
install_line=$(grep -m 1 -E '^ *sudo apt-get install ' "$top/README.md" | sed 's/^ *sudo //') ||
    fail "the README has no install line"
note "install line: $install_line"

# Shared with the container at the same path, so that paths read the same on both sides.
shared="$WORKDIR/shared"
folder_name=$(basename "$archive" .tar.gz)
launcher="$shared/Orvane Games/$folder_name"
browser="$shared/stand-in browser"
record="$shared/browser record"
mkdir -p "$launcher" "$shared/elsewhere"
cp "$archive" "$shared/"
install_recorder "$browser"
# Unpacking adds the archive's files beside it.
write_configuration "$launcher/orvanemenu.ini" "$browser"
cp "$launcher/orvanemenu.ini" "$WORKDIR/ini.before"
# What the player does in the container; the paths are its arguments, the install line's words
# follow them.
cat >"$shared/player.sh" <<'EOF'
set -euo pipefail
archive=$1 games=$2 elsewhere=$3 record=$4 program=$5
shift 5
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
"$@" -y -qq >/dev/null
tar -xzf "$archive" -C "$games"
cd "$elsewhere"
export ORVANE_RECORD_FILE="$record"
exec "$program"
EOF
read -r -a install_words <<<"$install_line"

start_display
note "starting a fresh $release with the archive"
# The container script undoes its mounts when told to stop; a KILL would leave them behind.
start_program --stop-signal TERM "$top/scripts/container.sh" --display --bind "$shared:$shared" \
    "$release" 'bash "$@"' "$shared/player.sh" "$shared/$(basename "$archive")" \
    "$shared/Orvane Games" "$shared/elsewhere" "$record" "$launcher/orvanemenu" "${install_words[@]}"
# Making the container and installing Qt take minutes the first time.
menu=$(wait_window "$VERSION_CAPTION" 900 "${MENU_SIZE[0]}")
note "menu up"

expect_configured_start "$launcher" "$browser"
[[ -z "$(ls -A "$shared/elsewhere")" ]] || fail "the program wrote into its working folder"

click_at "$menu" "${MENU_COVER_1[@]}"
wait_program_exit 60
note "container ended with status $PROGRAM_STATUS"
[[ "$PROGRAM_STATUS" == 0 ]] || fail "exit status $PROGRAM_STATUS after the launch, expected 0"
python3 "$here/check-browser-record.py" "$record" "$launcher/ambertides/start.html" ||
    fail "the browser was not started once on the unpacked page"
note "done"
