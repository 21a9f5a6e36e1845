#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The Windows setup program run as a Windows player would, under Wine on a private Xvfb display,
# in a fresh prefix: a silent install for the player alone (the release's files, the Start-menu
# shortcut and the entry in the installed-programs list checked), a first run started as the
# shortcut starts it, through the wizard to a click on volume 1 that starts the recording stand-in browser,
# setup run again over it (the configuration kept), and a silent uninstall that leaves nothing of
# ours but a story volume the player added; then setup into a folder the player chose, and setup
# run again there without being told the folder. Each window of the first run is captured into the
# screenshot folder when one is given.
#
# With --stand-in it needs no Qt for Windows: it makes the setup program itself, with
# scripts/make-windows-setup.sh, for a launcher folder of stand-in files named by the release list,
# and a first run is stood in for by writing the configuration and log the launcher writes.
#
# Usage: wine-setup.sh <setup.exe> <recorder.exe> <release file list> [screenshot folder]
#        wine-setup.sh --stand-in <release file list> <version>
set -euo pipefail
# shellcheck source=../../scripts/lib/wine-e2e.sh
source "$(dirname "$0")/../../scripts/lib/wine-e2e.sh"
load_facts
require_tools xprop
make_workdir
if [[ "$1" == --stand-in ]]; then
    list=$2 version=$3 recorder="" shots=""
    command -v makensis >/dev/null || skip "NSIS is not installed (scripts/deps.sh windows)"
    folder="$WORKDIR/stand-in/orvane-launcher-$version-windows-x86_64"
    while IFS= read -r entry; do
        if [[ "$entry" == */ ]]; then
            mkdir -p "$folder/$entry"
        else
            mkdir -p "$folder/$(dirname "$entry")"
            printf 'stand-in %s\r\n' "$entry" >"$folder/$entry"
        fi
    done < <(list_entries "$list")
    setup=$("$(dirname "$0")/../../scripts/make-windows-setup.sh" "$folder" "$list" "$version" \
        "$WORKDIR/stand-in" | tail -n 1)
else
    setup=$1 recorder=$2 list=$3 shots=${4:-}
    [[ -z "$shots" ]] || require_tools import
    [[ -f "$setup" ]] || skip "no setup program at $setup (the windows_release test makes it)"
    [[ -f "$recorder" ]] || fail "no recording stand-in browser at $recorder"
    version=$(basename "$setup")
    version=${version#orvane-launcher-}
    version=${version%-windows-x86_64-setup.exe}
fi
start_player_prefix
[[ -z "$recorder" ]] || install_stand_in_browser "$recorder"

# Where setup puts things for this player.
user_win="C:\\users\\$owner"
launcher="$drive_c/users/$owner/AppData/Local/Programs/Orvane Launcher"
launcher_win="$user_win\\AppData\\Local\\Programs\\Orvane Launcher"
shortcut_win="$user_win\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Orvane Game Launcher.lnk"
shortcut="$drive_c/users/$owner/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Orvane Game Launcher.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\OrvaneLauncher'

# Everything in the prefix's drive, one path a line.
drive_entries() {
    (cd "$drive_c" && find . -mindepth 1 | LC_ALL=C sort)
}
drive_entries >"$WORKDIR/drive.before"
# The setup program as a player downloads it.
mkdir -p "$WORKDIR/downloads"
cp "$setup" "$WORKDIR/downloads/"
setup_win="Z:${WORKDIR//\//\\}\\downloads\\$(basename "$setup")"
chmod -R a+rX "$WORKDIR/downloads"

# The entry's values as reg prints them, "name type value" a line in name order; empty when the
# key is missing.
key_values() {
    as_player "${wine[@]}" reg query "$key" 2>/dev/null | tr -d '\r' |
        sed -n 's/^    \([A-Za-z]*\)    \(REG_[A-Z]*\)    \(.*\)$/\1 \2 \3/p' | LC_ALL=C sort
}

# Fails with the lines that differ when two texts are not the same.
expect_same_lines() { # <what> <expected> <actual>
    [[ "$3" == "$2" ]] ||
        fail "$1 differs (< expected, > actual):
$(diff <(echo "$2") <(echo "$3") || true)"
}

# The installed folder holds the release's files and the uninstaller, and whatever else is given.
expect_installed_files() { # <folder> [further list files...]
    printf 'uninstall.exe\n' >"$WORKDIR/uninstaller.txt"
    check_folder_list "$1" "$list" "$WORKDIR/uninstaller.txt" "${@:2}" ||
        fail "the installed folder $1 differs from the release list (< expected, > actual)"
}

# --- silent install ------------------------------------------------------------------------------
note "silent install"
status=0
as_player timeout 300 "${wine[@]}" "$setup_win" /S || status=$?
[[ $status == 0 ]] || fail "setup /S ended with status $status"
expect_installed_files "$launcher"
[[ -f "$shortcut" ]] || fail "no Start-menu shortcut at $shortcut_win"
# The shortcut starts the installed program in its own folder, with its icon.
expected_shortcut=$(printf '%s\n' "target=$launcher_win\orvanemenu.exe" "arguments=" \
    "working-directory=$launcher_win" "icon=$launcher_win\orvanemenu.exe" "show=1")
actual_shortcut=$(python3 "$(dirname "$0")/shortcut-target.py" "$shortcut") ||
    fail "the Start-menu shortcut cannot be read"
expect_same_lines "the Start-menu shortcut" "$expected_shortcut" "$actual_shortcut"
# The size setup reports is that of the release's own files, in KiB, each file rounded up.
size_kib=0
while IFS= read -r -d '' file; do
    size_kib=$((size_kib + ($(stat -c %s "$file") + 1023) / 1024))
done < <(find "$launcher" -type f ! -name uninstall.exe -print0)
quoted_uninstaller="\"$launcher_win\\uninstall.exe\""
expected_key=$(printf '%s\n' \
    "DisplayIcon REG_SZ $launcher_win\\orvanemenu.exe,0" \
    "DisplayName REG_SZ Orvane Game Launcher" \
    "DisplayVersion REG_SZ $version" \
    "EstimatedSize REG_DWORD $(printf '0x%x' "$size_kib")" \
    "InstallLocation REG_SZ $launcher_win" \
    "NoModify REG_DWORD 0x1" \
    "NoRepair REG_DWORD 0x1" \
    "QuietUninstallString REG_SZ $quoted_uninstaller /S" \
    "UninstallString REG_SZ $quoted_uninstaller")
expect_same_lines "the installed-programs entry" "$expected_key" "$(key_values)"
note "files, shortcut and installed-programs entry checked"

# --- first run, from the Start-menu shortcut -----------------------------------------------------
if [[ -n "$recorder" ]]; then
    # What the shortcut names, started as Explorer starts it: in its working folder. (Wine's
    # `start` opens a shortcut too, but does not wait for the program it starts; `start /wait`
    # with a program waits and passes on its exit status.)
    first_run_to_browser as_player "${wine[@]}" start /wait /d "$launcher_win" "$launcher_win\\orvanemenu.exe"
else
    write_configuration "$launcher/orvanemenu.ini" 'C:\browser.exe' 0
    printf 'narration\r\n' >"$launcher/orvanemenu.log"
    chown "$owner" "$launcher/orvanemenu.ini" "$launcher/orvanemenu.log"
fi

# --- setup again over the installed launcher: the player's configuration stays --------------------
note "setup again"
cp "$launcher/orvanemenu.ini" "$WORKDIR/ini.before"
printf 'orvanemenu.ini\norvanemenu.log\n' >"$WORKDIR/written.txt"
status=0
as_player timeout 300 "${wine[@]}" "$setup_win" /S || status=$?
[[ $status == 0 ]] || fail "setup /S over the installed launcher ended with status $status"
cmp -s "$WORKDIR/ini.before" "$launcher/orvanemenu.ini" || fail "setup changed the configuration"
expect_installed_files "$launcher" "$WORKDIR/written.txt"
[[ "$(key_values)" == "$expected_key" ]] || fail "setup again changed the installed-programs entry"

# --- silent uninstall, beside a volume the player added ----------------------------------------
note "silent uninstall"
mkdir "$launcher/tidesong"
printf '<html></html>\n' >"$launcher/tidesong/start.html"
chown -R "$owner" "$launcher/tidesong"
[[ -z "$recorder" ]] || rm -f "$record"
printf '%s\n' ./users/"$owner"/AppData/Local/Programs \
    "./users/$owner/AppData/Local/Programs/Orvane Launcher" \
    "./users/$owner/AppData/Local/Programs/Orvane Launcher/tidesong" \
    "./users/$owner/AppData/Local/Programs/Orvane Launcher/tidesong/start.html" |
    cat - "$WORKDIR/drive.before" | LC_ALL=C sort -u >"$WORKDIR/drive.expected"
status=0
as_player timeout 300 "${wine[@]}" "$launcher_win\\uninstall.exe" /S || status=$?
[[ $status == 0 ]] || fail "uninstall /S ended with status $status"
# The uninstaller runs on from a copy of itself in the player's temporary folder (~nsuN.tmp\Un.exe)
# and, as every NSIS uninstaller does, leaves that copy to be deleted at the next restart, which
# then removes the file but not its folder (deleted before it, while it still held the file): the
# system's clean-up of temporary files takes that empty folder.
for ((tries = 0; tries < 600; ++tries)); do
    [[ -e "$launcher/uninstall.exe" ]] || pgrep -f 'nsu[0-9A-Za-z]*\.tmp' >/dev/null || break
    sleep 0.1
done
[[ ! -e "$launcher/uninstall.exe" ]] || fail "the uninstaller did not finish within 60 s"
! pgrep -f 'nsu[0-9A-Za-z]*\.tmp' >/dev/null || fail "the uninstaller's copy did not end within 60 s"
as_player timeout 300 "${wine[@]}" wineboot -r >/dev/null 2>&1 || fail "restarting Wine failed"
# Wine releases keep the temporary folder in different places below the player's own.
while IFS= read -r -d '' folder; do
    rmdir "$folder" 2>/dev/null || fail "after a restart, $folder still holds $(ls -A "$folder")"
done < <(find "$drive_c/users/$owner" -maxdepth 4 -type d -name '~nsu*.tmp' -print0)
drive_entries >"$WORKDIR/drive.after"
cmp -s "$WORKDIR/drive.expected" "$WORKDIR/drive.after" ||
    fail "after uninstalling, the prefix's drive differs from before setup plus the player's volume (< expected, > actual):
$(diff "$WORKDIR/drive.expected" "$WORKDIR/drive.after" || true)"
[[ -z "$(key_values)" ]] || fail "the installed-programs entry is still there"
# Wine writes its registry out when its server stops.
stop_wine_server
if grep -il -e orvane -e 'uninstall\.exe' "$WINEPREFIX"/*.reg; then
    fail "the registry still names the launcher"
fi

# --- a folder the player chose: setup again, told nothing, installs there ---------------------------
# NSIS takes the folder from /D=, the last argument, unquoted: Wine quotes an argument with a
# space, so this one has none, and reg prints in the console's code page, so it is ASCII. Setup
# again finds the folder in the installed-programs entry.
note "setup into a folder the player chose, then again"
boot_wine_prefix as_player
chosen="$drive_c/users/$owner/Games/Orvane-Launcher"
chosen_win="$user_win\\Games\\Orvane-Launcher"
for round in chosen again; do
    status=0
    if [[ $round == chosen ]]; then
        as_player timeout 300 "${wine[@]}" "$setup_win" /S "/D=$chosen_win" || status=$?
    else
        as_player timeout 300 "${wine[@]}" "$setup_win" /S || status=$?
    fi
    [[ $status == 0 ]] || fail "setup /S ($round) ended with status $status"
    expect_installed_files "$chosen"
    [[ ! -e "$launcher/orvanemenu.exe" ]] || fail "setup /S ($round) installed into $launcher_win"
    as_player "${wine[@]}" reg query "$key" /v InstallLocation 2>/dev/null | tr -d '\r' |
        grep -qxF "    InstallLocation    REG_SZ    $chosen_win" ||
        fail "setup /S ($round): the installed-programs entry does not name $chosen_win"
done
note "done"
