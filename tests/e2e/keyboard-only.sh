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
# A desktop that points every Qt program at another Qt's parts. A build's program takes them as
# they are (these name nothing, so that it looks as ever), and the browser it starts must get them
# back as they were, with nothing of what the program set for its own start. No platform plug-in
# is named, as on most desktops: the program chooses one for itself alone.
other_qt=("QT_PLUGIN_PATH=$WORKDIR/another Qt/plugins" QT_QPA_PLATFORMTHEME=another-qt-theme
    QT_STYLE_OVERRIDE=Fusion)
start_program env -u QT_QPA_PLATFORM "${other_qt[@]}" "$launcher/orvanemenu"

wizard=$(wait_window "$INSTALLER_CAPTION" 60)
cp "/proc/$PROGRAM_PID/environ" "$WORKDIR/program environment" || fail "cannot read the program's environment"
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
python3 "$(dirname "$0")/check-browser-environment.py" "$ORVANE_RECORD_FILE.environment" \
    "$WORKDIR/program environment" "$launcher" "${other_qt[@]%%=*}" ||
    fail "the browser did not get the player's environment back"
note "done"
