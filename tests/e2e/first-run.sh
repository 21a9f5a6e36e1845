#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# A first run from a fresh launcher folder whose path has spaces, driven like a user would: the
# narrating console, the wizard (the stand-in browser typed in on its second step), the written
# configuration, the menu, and a click on the first cover that opens the sample volume's start
# page and ends the program. The folder is left configured for the second-run test.
# Usage: first-run.sh <orvanemenu> <ambertides volume folder> <run folder>
set -euo pipefail
# shellcheck source=../../scripts/lib/e2e.sh
source "$(dirname "$0")/../../scripts/lib/e2e.sh"
load_facts
program=$1 volume=$2 run=$3
require_tools
make_workdir

# The configuration search also looks in two system folders; a file there would skip the wizard.
require_first_run
rm -rf "$run"
prepare_first_run "$program" "$volume" "$run"

start_display
note "starting the program"
start_program "$launcher/orvanemenu"

console=$(wait_window "$VERSION_CAPTION" 30)
note "console window up"
expect_centred "$console" "console window" "${CONSOLE_SIZE[@]}"

# The wizard follows the narration of a failed search; by then nothing has been written.
wizard=$(wait_window "$INSTALLER_CAPTION" 60)
note "wizard up"
expect_centred "$wizard" "wizard" "${WIZARD_SIZE[@]}"
[[ ! -e "$launcher/orvanemenu.ini" ]] || fail "a configuration exists before the wizard ran"
[[ "$(tail -n 1 "$launcher/orvanemenu.log")" == $'The Game Launcher is starting the Installer...\r' ]] ||
    fail "the wizard appeared before the narration reached it"

# Each step as offered, the browser path typed into its text box on its step.
wizard_by_mouse "$wizard" "$browser"

menu=$(wait_window "$VERSION_CAPTION" 30 "${MENU_SIZE[0]}")
note "menu up"
expect_centred "$menu" "menu window" "${MENU_SIZE[@]}"
[[ -z "$(visible_windows "^$(regex_quote "$INSTALLER_CAPTION")\$")" ]] || fail "the wizard is still shown"
xwininfo -id "$console" 2>/dev/null | grep -q 'Map State: IsViewable' &&
    fail "the console is still shown beside the menu"

expect_configuration "$launcher/orvanemenu.ini" "$browser"
# Written through a temporary file: nothing but the configuration and the log may be left beside
# the program.
printf '%s\n' ambertides/ orvanemenu orvanemenu.ini orvanemenu.log >"$WORKDIR/beside-program"
check_folder_list --top "$launcher" "$WORKDIR/beside-program" ||
    fail "unexpected files in the launcher folder (< expected, > actual)"

# The menu shows after the log is closed, so the whole narration is in the file by now.
RECORDS=()
SEARCHED=("$launcher/data/orvanemenu.ini" "$launcher/orvanemenu.ini" "$run/data/orvanemenu.ini"
    /etc/orvanemenu.ini /usr/local/etc/orvanemenu.ini)
narration_records opening first-run -- launcher="$launcher" platform=-1 browser="$browser"
expect_log "$launcher/orvanemenu.log" "${RECORDS[@]}"
note "configuration and log checked"

# Cover 0 (volume 1, top left) opens the sample volume; the countdown then ends the program.
[[ ! -e "$ORVANE_RECORD_FILE" ]] || fail "the browser was started before any click"
click_at "$menu" "${MENU_COVER_1[@]}"
clicked_ms=$(($(date +%s%N) / 1000000))
wait_program_exit 20
ended_ms=$(($(date +%s%N) / 1000000))
note "program ended with status $PROGRAM_STATUS, $((ended_ms - clicked_ms)) ms after the click"
[[ "$PROGRAM_STATUS" == 0 ]] || fail "exit status $PROGRAM_STATUS after the launch, expected 0"
# Three one-second countdown ticks: not at once, and not left running.
((ended_ms - clicked_ms >= 2500)) || fail "the program ended $((ended_ms - clicked_ms)) ms after the click, before its countdown"
[[ -e "$ORVANE_RECORD_FILE" ]] || fail "the stand-in browser was not started"
python3 "$(dirname "$0")/check-browser-record.py" "$ORVANE_RECORD_FILE" \
    "$launcher/ambertides/start.html" || fail "the browser was not started as expected"
note "done"
