#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# A second run in the folder the first-run test configured: the configuration is read, the wizard
# never shows, the narration reports the values read, the file stays as it was, and a click on a
# cover of a volume that is not installed ends the program without starting the browser.
# Usage: second-run.sh <run folder>
set -euo pipefail
# shellcheck source=../../scripts/lib/e2e.sh
source "$(dirname "$0")/../../scripts/lib/e2e.sh"
load_facts
run=$1
require_tools
make_workdir

launcher="$run/launcher folder"
browser="$run/stand-in browser"
[[ -f "$launcher/orvanemenu.ini" ]] || fail "no configured launcher folder; the first-run test sets it up"
cp "$launcher/orvanemenu.ini" "$WORKDIR/ini.before"
export ORVANE_RECORD_FILE="$run/second browser record"
rm -f "$ORVANE_RECORD_FILE"

start_display
note "starting the program"
start_program "$launcher/orvanemenu"

wait_menu_without_wizard 60 "${CONSOLE_SIZE[0]}"
menu=$MENU_WINDOW
note "menu up"
[[ -n "$CONSOLE_SEEN" ]] || fail "the console never showed"

expect_configured_start "$launcher" "$browser"

# Cover 1 is the second volume's grey cover (not installed): only the countdown runs.
click_at "$menu" "${MENU_COVER_2[@]}"
wait_program_exit 20
note "program ended with status $PROGRAM_STATUS"
[[ "$PROGRAM_STATUS" == 0 ]] || fail "exit status $PROGRAM_STATUS, expected 0"
[[ ! -e "$ORVANE_RECORD_FILE" ]] || fail "a cover of an uninstalled volume started the browser"
note "done"
