#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# A first run and a launch done with the keyboard alone, as a person who never touches the mouse
# would: Escape in the wizard (which must change nothing), Tab to each "Next >" and Return, the
# browser path typed on the second step, then Return on the menu's first cover, which has the focus
# when the menu appears. Only focusing a new window is done by xdotool, in place of the window
# manager that bare Xvfb lacks.
# Usage: keyboard-only.sh <orvanemenu> <ambertides volume folder>
set -euo pipefail
# shellcheck source=../../scripts/lib/e2e.sh
source "$(dirname "$0")/../../scripts/lib/e2e.sh"
load_facts
program=$1 volume=$2
require_tools
make_workdir

prepare_first_run "$program" "$volume"

start_display
note "starting the program"
start_program "$launcher/orvanemenu"

wizard=$(wait_window "$INSTALLER_CAPTION" 60)
timeout 10 xdotool windowfocus --sync "$wizard" || fail "could not focus the wizard"
note "wizard up and focused"

# Step 1 starts on the platform list: Escape (which must leave the wizard where it is and hand
# nothing over), then Tab to "Next >" and Return. Step 2 starts on the browser list: Tab to the
# path box, type, Escape, Tab past Browse to "Next >". Step 3 starts on the resolution box:
# Escape, Tab past the instructions to "Next >".
wizard_by_keys --check-escape "$launcher/orvanemenu.ini" "$wizard" "$browser"

menu=$(wait_window "$VERSION_CAPTION" 30 "${MENU_SIZE[0]}")
timeout 10 xdotool windowfocus --sync "$menu" || fail "could not focus the menu"
note "menu up and focused"

expect_configuration "$launcher/orvanemenu.ini" "$browser"

# The first shown cover, volume 1's colour cover, has the focus: Return opens its start page.
[[ ! -e "$ORVANE_RECORD_FILE" ]] || fail "the browser was started before any key on the menu"
xdotool key Return
wait_program_exit 20
note "program ended with status $PROGRAM_STATUS"
[[ "$PROGRAM_STATUS" == 0 ]] || fail "exit status $PROGRAM_STATUS after the launch, expected 0"
[[ -e "$ORVANE_RECORD_FILE" ]] || fail "Return on the first cover did not start the browser"
python3 "$(dirname "$0")/check-browser-record.py" "$ORVANE_RECORD_FILE" \
    "$launcher/ambertides/start.html" || fail "the browser was not started as expected"
note "done"
