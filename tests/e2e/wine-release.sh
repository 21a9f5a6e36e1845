#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The Windows release run as a Windows player would, under Wine on a private Xvfb display: the zip
# unpacked into C:\Games\Orvane Launcher of a fresh Wine prefix, a first run (console, wizard with
# the platform Wine reports and a typed browser path, the configuration written beside the
# program, the menu, a click on volume 1 that starts a recording stand-in browser), a second run
# that reads the file, and a read-only launcher folder that gets the run-time error report.
# Each window is captured into the screenshot folder when one is given.
# Usage: wine-release.sh <zip> <recorder.exe> [screenshot folder]
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
zip=$1 recorder=$2 shots=${3:-}
require_tools cmake xprop
[[ -z "$shots" ]] || require_tools import
# The test that makes the archive skips where Qt for Windows was never built, and fails loudly
# when making it fails.
[[ -f "$zip" ]] || skip "no release archive at $zip (the windows_release test makes it)"
[[ -f "$recorder" ]] || fail "no recording stand-in browser at $recorder"
# shellcheck source=../../scripts/wine.sh
source "$(dirname "$0")/../../scripts/wine.sh"
find_wine || skip "Wine is not installed (scripts/deps.sh windows)"
make_workdir

# Wine ignores Windows access rights; a folder is read-only to it only through Unix permissions,
# which the superuser ignores. As root everything under Wine therefore runs as an unprivileged
# user, who owns the prefix (Wine insists on that).
prepare_player
owner=$PLAYER
use_wine_prefix "$WORKDIR/prefix"
mkdir "$WINEPREFIX"
chown "$owner" "$WINEPREFIX"

start_display
note "making a fresh Wine prefix"
boot_wine_prefix as_player || fail "wineboot failed"
add_windows_faces "$WINEPREFIX" || skip "Wine's fonts are not installed (scripts/deps.sh windows)"
chown -R "$owner" "$WINEPREFIX/drive_c/windows/Fonts"
note "prefix ready"

drive_c="$WINEPREFIX/drive_c"
launcher="$drive_c/Games/Orvane Launcher"
launcher_win='C:\Games\Orvane Launcher'
mkdir -p "$WORKDIR/unpacked" "$drive_c/Games"
(cd "$WORKDIR/unpacked" && cmake -E tar xf "$zip")
top=$(basename "$zip" .zip)
[[ -d "$WORKDIR/unpacked/$top" ]] || fail "the archive has no top folder $top"
mv "$WORKDIR/unpacked/$top" "$launcher"
browser_dir="$drive_c/Program Files/Stand-in Browser"
browser_win='C:\Program Files\Stand-in Browser\browser.exe'
mkdir -p "$browser_dir"
cp "$recorder" "$browser_dir/browser.exe"
chown -R "$owner" "$drive_c/Games" "$browser_dir"
export ORVANE_RECORD_FILE='C:\browser-record'
record="$drive_c/browser-record"

# The screen once `window` has been painted, into the screenshot folder as `name`.png.
shot() { # <window> <name>
    [[ -n "$shots" ]] || return 0
    mkdir -p "$shots"
    wait_window_steady "$1" "the window pictured as $2"
    import -window root "$shots/$2.png"
}

# Each wizard step as it shows.
shoot_wizard_step() { # <step>
    shot "$wizard" "wizard-$1"
}

# A window's size: for a window Wine hands to the window manager, as here without one, the X11
# window is the inside (client) area.
expect_size() {
    local id=$1 what=$2 width=$3 height=$4 size
    size=$(window_geometry "$id" | cut -d' ' -f3,4)
    [[ "$size" == "$width $height" ]] || fail "$what is $size pixels, expected $width $height"
}

# What a desktop learns of a window from Wine: the product icon (_NET_WM_ICON, made from the
# window's icon) and whether it stays out of the task bar.
expect_desktop_hints() { # <window> <what> <in task bar: yes|no>
    local id=$1 what=$2 listed=$3 state
    xprop -id "$id" _NET_WM_ICON | grep -q 'Icon (' || fail "$what carries no icon"
    state=$(xprop -id "$id" _NET_WM_STATE)
    if [[ "$state" == *_NET_WM_STATE_SKIP_TASKBAR* ]]; then
        [[ "$listed" == no ]] || fail "$what is kept out of the task bar"
    else
        [[ "$listed" == yes ]] || fail "$what is shown in the task bar"
    fi
}

# The narration's records on Windows: its paths are Windows paths, and the last two candidates
# are in the folders Wine's GetWindowsDirectoryA and GetSystemDirectoryA name.
expect_windows_log() {
    opening_records "$launcher_win"
    RECORDS+=("$@")
    expect_log "$launcher/orvanemenu.log" "${RECORDS[@]}"
}

# --- first run -----------------------------------------------------------------------------------
note "first run"
start_program as_player "$wine" "$launcher_win\\orvanemenu.exe"
console=$(wait_window "$VERSION_CAPTION" 60)
note "console window up"
# The console stays out of the task bar, as a tool window, which Wine keeps from the window
# manager and frames itself: its frame and caption add 6 x 22 pixels to the 449 x 335 inside.
expect_size "$console" "the console window" 455 357
expect_desktop_hints "$console" "the console window" no
shot "$console" console

wizard=$(wait_window "$INSTALLER_CAPTION" 60)
note "wizard up"
expect_size "$wizard" "the wizard" 404 350
[[ ! -e "$launcher/orvanemenu.ini" ]] || fail "a configuration exists before the wizard ran"
# Wine hands the wizard and the menu to the window manager: their X11 windows are their inside
# areas, where the named points are.
wizard_by_mouse "$wizard" "$browser_win" shoot_wizard_step

menu=$(wait_window "$VERSION_CAPTION" 30 "${MENU_SIZE[0]}")
note "menu up"
expect_size "$menu" "the menu" "${MENU_SIZE[@]}"
expect_desktop_hints "$menu" "the menu" yes
# The console goes once the menu shows; Wine may take a moment to unmap it and paint the menu.
for ((tries = 0; tries < 50; ++tries)); do
    [[ "$(visible_windows "^$(regex_quote "$VERSION_CAPTION")\$")" == "$menu" ]] && break
    sleep 0.1
done
[[ "$(visible_windows "^$(regex_quote "$VERSION_CAPTION")\$")" == "$menu" ]] ||
    fail "the console stayed open beside the menu"
wait_window_steady "$menu" "the menu"
shot "$menu" menu

# Wine reports an NT-family release after 5.x, which the classification maps to index 0.
expect_configuration "$launcher/orvanemenu.ini" "$browser_win" 0
first_run=("1:The Game Launcher cannot find the initialization file."
    $'0:Attempted to find the file in the following locations:\r\n'
    "0:$launcher_win\\data\\orvanemenu.ini" "0:$launcher_win\\orvanemenu.ini"
    '0:C:\Games\data\orvanemenu.ini' '0:C:\windows\orvanemenu.ini'
    '0:C:\windows\system32\orvanemenu.ini'
    "0:The Game Launcher thinks this is the first time the program has been run."
    "0:The Game Launcher is starting the Installer..."
    "0:Installer reports platform index: 0" "0:Installer reports browser path: $browser_win"
    "0:Installer reports screen width: 1024" "0:" "0:Writing initialization file..."
    "0:Starting Game Launcher...")
expect_windows_log "${first_run[@]}"
note "configuration and log checked"

[[ ! -e "$record" ]] || fail "the browser was started before any click"
click_at "$menu" "${MENU_COVER_1[@]}"
clicked_ms=$(($(date +%s%N) / 1000000))
wait_program_exit 30
ended_ms=$(($(date +%s%N) / 1000000))
note "program ended with status $PROGRAM_STATUS, $((ended_ms - clicked_ms)) ms after the click"
[[ "$PROGRAM_STATUS" == 0 ]] || fail "exit status $PROGRAM_STATUS after the launch, expected 0"
((ended_ms - clicked_ms >= 2500)) ||
    fail "the program ended $((ended_ms - clicked_ms)) ms after the click, before its countdown"
# Started without waiting: give it a moment to write its record.
for ((tries = 0; tries < 50; ++tries)); do
    [[ -e "$record" ]] && break
    sleep 0.1
done
[[ -e "$record" ]] || fail "the stand-in browser was not started"
# The recorder's fields, each ending in NUL: argument count, arguments, command line, the
# STARTUPINFO flags and show command.
mapfile -d '' fields <"$record"
url='file:///C|\Games\Orvane%20Launcher\ambertides\start.html'
expected=(1 "$url" "\"$browser_win\" $url" 1 3)
[[ "${fields[*]}" == "${expected[*]}" && ${#fields[@]} == 5 ]] ||
    fail "the browser was started as \"${fields[*]}\", expected \"${expected[*]}\""
note "browser started with $url, maximised"

# --- second run: the file is read, no wizard ----------------------------------------------------
note "second run"
cp "$launcher/orvanemenu.ini" "$WORKDIR/ini.before"
rm -f "$record"
start_program as_player "$wine" "$launcher_win\\orvanemenu.exe"
# The console Wine frames is 455 pixels wide (see the first run).
wait_menu_without_wizard 60 455
menu=$MENU_WINDOW
note "menu up"
[[ -n "$CONSOLE_SEEN" ]] || fail "the console never showed"
expect_windows_log "0:Initialization file located." "0:Platform index: 0" \
    "0:Browser path: $browser_win" "0:Screen width: 1024" "0:Starting Game Launcher..."
cmp -s "$WORKDIR/ini.before" "$launcher/orvanemenu.ini" || fail "reading changed the configuration"
# The second volume is not installed: only the countdown runs.
click_at "$menu" "${MENU_COVER_2[@]}"
wait_program_exit 30
[[ "$PROGRAM_STATUS" == 0 ]] || fail "exit status $PROGRAM_STATUS, expected 0"
[[ ! -e "$record" ]] || fail "a cover of an uninstalled volume started the browser"
note "second run ended with status 0"

# --- a read-only launcher folder: the log cannot be created ---------------------------------------
note "read-only folder"
rm -f "$launcher/orvanemenu.log"
before=$(cd "$launcher" && ls -lA --full-time . | sort)
chmod 0555 "$launcher"
on_exit chmod 0755 "$launcher"
start_program as_player "$wine" "$launcher_win\\orvanemenu.exe"
report=$(wait_window "$APPLICATION_TITLE" 60)
note "error report up"
wait_window_steady "$report" "the error report"
shot "$report" readonly-error
timeout 10 xdotool windowfocus --sync "$report" || fail "could not focus the error report"
xdotool key Return
wait_program_exit 30
note "program ended with status $PROGRAM_STATUS"
((PROGRAM_STATUS >= 1 && PROGRAM_STATUS <= 125)) ||
    fail "exit status $PROGRAM_STATUS after the error report, expected a failure status"
after=$(cd "$launcher" && ls -lA --full-time . | sort)
[[ "$before" == "$after" ]] || fail "the read-only launcher folder changed"
note "done"
