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
# shellcheck source=../../scripts/lib/wine-e2e.sh
source "$(dirname "$0")/../../scripts/lib/wine-e2e.sh"
load_facts
zip=$1 recorder=$2 shots=${3:-}
require_tools cmake xprop
[[ -z "$shots" ]] || require_tools import
# The test that makes the archive skips where Qt for Windows was never built, and fails loudly
# when making it fails.
[[ -f "$zip" ]] || skip "no release archive at $zip (the windows_release test makes it)"
[[ -f "$recorder" ]] || fail "no recording stand-in browser at $recorder"
make_workdir
start_player_prefix

launcher="$drive_c/Games/Orvane Launcher"
launcher_win='C:\Games\Orvane Launcher'
mkdir -p "$WORKDIR/unpacked" "$drive_c/Games"
(cd "$WORKDIR/unpacked" && cmake -E tar xf "$zip")
top=$(basename "$zip" .zip)
[[ -d "$WORKDIR/unpacked/$top" ]] || fail "the archive has no top folder $top"
mv "$WORKDIR/unpacked/$top" "$launcher"
chown -R "$owner" "$drive_c/Games"
install_stand_in_browser "$recorder"

first_run_to_browser as_player "${wine[@]}" "$launcher_win\\orvanemenu.exe"

# --- second run: the file is read, no wizard ----------------------------------------------------
note "second run"
cp "$launcher/orvanemenu.ini" "$WORKDIR/ini.before"
rm -f "$record"
start_program as_player "${wine[@]}" "$launcher_win\\orvanemenu.exe"
# The console Wine frames is 455 pixels wide (see the first run).
wait_menu_without_wizard 60 455
menu=$MENU_WINDOW
note "menu up"
[[ -n "$CONSOLE_SEEN" ]] || fail "the console never showed"
expect_windows_log configured -- platform=0 browser="$browser_win"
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
start_program as_player "${wine[@]}" "$launcher_win\\orvanemenu.exe"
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
