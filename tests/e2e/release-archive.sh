#!/usr/bin/env bash
# The release archive as a player gets it: made by scripts/release.sh, unpacked into a folder whose
# path has a space, an apostrophe and non-ASCII letters, it holds exactly the listed files under
# one top folder, a stripped program and a menu entry that desktop-file-validate accepts. Started
# the way a desktop starts that entry (through a link to it elsewhere, from another working
# folder) with a configuration naming a stand-in browser, the program narrates into a log in its
# own folder, shows the menu, and a click on the first cover opens the unpacked sample page.
# Usage: release-archive.sh <release build folder> <archive file name> <expected file list>
source "$(dirname "$0")/lib.sh"
release_build=$1 archive_name=$2 expected_list=$3
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
require_tools desktop-file-validate readelf tar

note "making the archive"
"$top/scripts/release.sh" "$release_build" >"$E2E_TEMP/release.out" 2>&1 || {
    cat "$E2E_TEMP/release.out" >&2
    fail "scripts/release.sh failed"
}
archive=$(tail -n 1 "$E2E_TEMP/release.out")
[[ "$(basename "$archive")" == "$archive_name" ]] || fail "the archive is $archive, expected $archive_name"
note "archive made: $(stat -c %s "$archive") bytes"

# One top folder named like the archive, holding exactly the listed files.
folder_name=${archive_name%.tar.gz}
tar -tzf "$archive" | LC_ALL=C sort >"$E2E_TEMP/files.actual"
sed -e '/^#/d' -e '/^$/d' -e "s|^|$folder_name/|" "$expected_list" | LC_ALL=C sort >"$E2E_TEMP/files.expected"
if ! cmp -s "$E2E_TEMP/files.expected" "$E2E_TEMP/files.actual"; then
    diff "$E2E_TEMP/files.expected" "$E2E_TEMP/files.actual" >&2 || true
    fail "the archive's files differ from $expected_list (- expected, + actual)"
fi

unpacked="$E2E_TEMP/Jeux d'été für alle"
mkdir "$unpacked"
tar -xzf "$archive" -C "$unpacked"
launcher="$unpacked/$folder_name"
[[ -x "$launcher/orvanemenu" ]] || fail "the program is not executable"
sections=$(readelf -S --wide "$launcher/orvanemenu")
! grep -qE ' \.(symtab|debug_info) ' <<<"$sections" || fail "the program still has its symbols"
validation=$(desktop-file-validate "$launcher/orvanemenu.desktop" 2>&1) || true
[[ -z "$validation" ]] || fail "desktop-file-validate: $validation"

# A configuration beside the program naming the stand-in browser.
browser="$E2E_TEMP/stand-in browser"
install_recorder "$browser"
export ORVANE_E2E_RECORD="$E2E_TEMP/browser record"
write_configuration "$launcher/orvanemenu.ini" "$browser"
cp "$launcher/orvanemenu.ini" "$E2E_TEMP/ini.before"

# The entry as a player adds it to the menu: a link in another folder.
mkdir "$E2E_TEMP/applications" "$E2E_TEMP/elsewhere"
entry="$E2E_TEMP/applications/orvanemenu.desktop"
ln -s "$launcher/orvanemenu.desktop" "$entry"
mapfile -d '' command < <(python3 "$here/desktop-exec.py" "$entry" "$entry")
((${#command[@]})) || fail "no command in the menu entry"

start_xvfb
note "starting the program through its menu entry"
cd "$E2E_TEMP/elsewhere"
start_program "${command[@]}"
menu=$(wait_window "$VERSION_CAPTION" 60 554)
note "menu up"

configured_start_records "$launcher" "$browser"
expect_log "$launcher/orvanemenu.log" "${RECORDS[@]}"
cmp -s "$E2E_TEMP/ini.before" "$launcher/orvanemenu.ini" || fail "reading changed the configuration"
[[ -z "$(ls -A "$E2E_TEMP/elsewhere")" ]] || fail "the program wrote into its working folder"

# Cover 0 (top left) opens the sample volume; the countdown then ends the program.
click_at "$menu" 59 85
wait_program_exit 20
note "program ended with status $PROGRAM_STATUS"
[[ "$PROGRAM_STATUS" == 0 ]] || fail "exit status $PROGRAM_STATUS after the launch, expected 0"
python3 "$here/check-browser-record.py" "$ORVANE_E2E_RECORD" \
    "$launcher/ambertides/start.html" || fail "the browser was not started on the unpacked page"
note "done"
