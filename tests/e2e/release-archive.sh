#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The release archive as a player gets it: made by scripts/release.sh, unpacked into a folder whose
# path has a space, an apostrophe and non-ASCII letters, it holds exactly the listed files under
# one top folder, root's, with only the program, the menu entry installer and the folders
# executable, a stripped program, the menu entry installer and its own Qt (the listed
# plug-ins, faces and licences, and libraries that scripts/check-linux-folder.sh finds complete),
# needing the glibc and C++ runtime the README names.
# Started through the entry that installer writes into a private applications folder, by a
# desktop's own launcher (gtk-launch, finding the entry by its name, as a desktop menu does) from
# another working folder, with a configuration naming a stand-in browser, the program narrates into a log in its own
# folder, shows the menu, a click on the first cover opens the unpacked sample page, and the
# folder then holds nothing but the archive's files, the configuration and the log.
# Usage: release-archive.sh <release build folder> <archive file name> <expected file list>
#            <bundle file list>
set -euo pipefail
# shellcheck source=../../scripts/lib/e2e.sh
source "$(dirname "$0")/../../scripts/lib/e2e.sh"
load_facts
release_build=$1 archive_name=$2 expected_list=$3 bundle_list=$4
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
require_tools desktop-file-validate readelf tar gtk-launch
make_workdir

note "making the archive"
"$top/scripts/release.sh" "$release_build" >"$WORKDIR/release.out" 2>&1 || {
    cat "$WORKDIR/release.out" >&2
    fail "scripts/release.sh failed"
}
archive=$(tail -n 1 "$WORKDIR/release.out")
[[ "$(basename "$archive")" == "$archive_name" ]] || fail "the archive is $archive, expected $archive_name"
note "archive made: $(stat -c %s "$archive") bytes"

# One top folder named like the archive (an entry of its own), holding exactly the listed files, and the libraries
# the release gathered with their copyright files, which the folder check holds instead.
folder_name=${archive_name%.tar.xz}
# Their copyright files are every licence text the two lists do not name: each is named for
# the package that holds the library, which need not start with "lib" (Debian 13's qt6-wayland holds
# Qt's Wayland EGL integration library).
tar -tJf "$archive" | sed -n "s|^$folder_name/\(lib/..*\)|\1|p; s|^$folder_name/\(licenses/..*\)|\1|p" |
    grep -vxF -f <(list_entries "$expected_list" "$bundle_list") >"$WORKDIR/gathered" || true
same_entries "$folder_name/"$'\n'"$(list_entries "$expected_list" "$bundle_list" "$WORKDIR/gathered" |
    sed "s|^|$folder_name/|")" "$(tar -tJf "$archive" | LC_ALL=C sort)" ||
    fail "the archive's files differ from $expected_list and $bundle_list (< expected, > actual)"
# Named for the package that holds the library: Debian 13's 64-bit time rebuild added t64 to the
# package names (libqt6core6t64).
grep -qxE 'licenses/libqt6core6(t64)?\.txt' "$WORKDIR/gathered" || fail "the archive has no licence text of Qt"
grep -qx 'licenses/libicu[0-9]*\.txt' "$WORKDIR/gathered" || fail "the archive has no licence text of ICU"

# Every entry root's, readable by all and writable by its owner alone; executable only the program
# and the menu entry installer (and the folders), whatever modes the build left.
tar --numeric-owner -tvJf "$archive" |
    awk '{ name = $0; for (i = 0; i < 5; ++i) sub(/^[^ ]+ +/, "", name); print $1, $2, name }' >"$WORKDIR/modes"
while IFS= read -r entry; do
    case "${entry#"$folder_name"/}" in
    */ | "") mode=drwxr-xr-x ;;
    orvanemenu | install-menu-entry) mode=-rwxr-xr-x ;;
    *) mode=-rw-r--r-- ;;
    esac
    echo "$mode 0/0 $entry"
done < <(tar -tJf "$archive") >"$WORKDIR/modes.expected"
same_entries "$(cat "$WORKDIR/modes.expected")" "$(cat "$WORKDIR/modes")" ||
    fail "the archive's modes or owners differ (< expected, > actual)"

unpacked="$WORKDIR/Jeux d'été für alle"
mkdir "$unpacked"
tar -xJf "$archive" -C "$unpacked"
launcher="$unpacked/$folder_name"
[[ -x "$launcher/orvanemenu" ]] || fail "the program is not executable"
sections=$(readelf -S --wide "$launcher/orvanemenu")
! grep -qE ' \.(symtab|debug_info) ' <<<"$sections" || fail "the program still has its symbols"
"$top/scripts/check-linux-folder.sh" "$launcher" >"$WORKDIR/check.out" 2>&1 ||
    fail "the unpacked folder fails its check: $(cat "$WORKDIR/check.out")"
# Each licence text is the one it is named for: the fixed texts, and each gathered library's
# package's copyright file, as this machine, which made the archive, has them.
for text in "$launcher"/licenses/*.txt; do
    name=${text##*/}
    case "$name" in
    GPL-3.txt | LGPL-3.txt) source=/usr/share/common-licenses/${name%.txt} ;;
    dejavu-fonts.txt) source=/usr/share/doc/fonts-dejavu-core/copyright ;;
    *) source=/usr/share/doc/${name%.txt}/copyright ;;
    esac
    cmp -s "$text" "$source" || fail "licenses/$name is not the text of $source"
done
# The floor the README tells players is the one the check measures, on Debian 12, where the
# release is made; an archive made on a newer system needs that system's glibc.
if [[ "$(. /etc/os-release && echo "${VERSION_CODENAME:-}")" == bookworm ]]; then
    glibc=$(sed -n 's/^newest glibc symbol version needed: GLIBC_//p' "$WORKDIR/check.out")
    glibcxx=$(sed -n 's/^newest C++ runtime symbol version needed: //p' "$WORKDIR/check.out")
    [[ -n "$glibc" && -n "$glibcxx" ]] || fail "the check printed no floor: $(cat "$WORKDIR/check.out")"
    tr -s ' \n' ' ' <"$top/README.md" | grep -qF "needs glibc $glibc and the C++ runtime of GCC" ||
        fail "the README does not say the folder needs glibc $glibc, as its check measures"
    grep -qF "(\`$glibcxx\`)" "$top/README.md" ||
        fail "the README does not name $glibcxx, the C++ runtime its check measures"
    note "the README's floor is the measured one: glibc $glibc, $glibcxx"
else
    note "not Debian 12: the README's floor is not this archive's"
fi

# A configuration beside the program naming the stand-in browser.
browser="$WORKDIR/stand-in browser"
install_recorder "$browser"
export ORVANE_RECORD_FILE="$WORKDIR/browser record"
write_configuration "$launcher/orvanemenu.ini" "$browser"
cp "$launcher/orvanemenu.ini" "$WORKDIR/ini.before"

# The entry as the README has a player add it to the menu, with the installer in the folder.
mkdir -p "$WORKDIR/data" "$WORKDIR/elsewhere"
XDG_DATA_HOME="$WORKDIR/data" "$launcher/install-menu-entry" >"$WORKDIR/installer.out" 2>&1 || {
    cat "$WORKDIR/installer.out" >&2
    fail "install-menu-entry failed"
}
validation=$(desktop-file-validate "$WORKDIR/data/applications/orvanemenu.desktop" 2>&1) || true
[[ -z "$validation" ]] || fail "desktop-file-validate: $validation"

start_display
note "starting the program through its menu entry"
cd "$WORKDIR/elsewhere"
# The launcher leaves the program detached; reap.py adopts it to collect its exit status. No
# session bus to reach (and none started on the way) and no accessibility bridge for the launcher.
start_program env XDG_DATA_HOME="$WORKDIR/data" NO_AT_BRIDGE=1 \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$WORKDIR/no-session-bus" \
    python3 "$here/reap.py" gtk-launch orvanemenu
menu=$(wait_window "$VERSION_CAPTION" 60 "${MENU_SIZE[0]}")
note "menu up"

expect_configured_start "$launcher" "$browser"

# Cover 0 (top left) opens the sample volume; the countdown then ends the program.
click_at "$menu" "${MENU_COVER_1[@]}"
wait_program_exit 20
note "program ended with status $PROGRAM_STATUS"
[[ "$PROGRAM_STATUS" == 0 ]] || fail "exit status $PROGRAM_STATUS after the launch, expected 0"
python3 "$here/check-browser-record.py" "$ORVANE_RECORD_FILE" \
    "$launcher/ambertides/start.html" || fail "the browser was not started on the unpacked page"

# The entry runs the program in its own folder, so a file written into the working folder instead
# of beside the program would land here too.
printf '%s\n' orvanemenu.ini orvanemenu.log >"$WORKDIR/written"
check_folder_list "$launcher" "$expected_list" "$bundle_list" "$WORKDIR/gathered" "$WORKDIR/written" ||
    fail "the launcher folder holds other files after the run (< expected, > actual)"
note "done"
