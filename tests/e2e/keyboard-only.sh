#!/usr/bin/env bash
# A first run and a launch done with the keyboard alone, as a person who never touches the mouse
# would: Escape in the wizard (which must change nothing), Tab to each "Next >" and Return, the
# browser path typed on the second step, then Return on the menu's first cover, which has the focus
# when the menu appears. Only focusing a new window is done by xdotool, in place of the window
# manager that bare Xvfb lacks.
# Usage: keyboard-only.sh <orvanemenu> <ambertides volume folder>
source "$(dirname "$0")/lib.sh"
program=$1 volume=$2
require_tools

prepare_first_run "$program" "$volume"

start_xvfb
note "starting the program"
start_program "$launcher/orvanemenu"

wizard=$(wait_window "$INSTALLER_CAPTION" 60)
timeout 10 xdotool windowfocus --sync "$wizard" || fail "could not focus the wizard"
note "wizard up and focused"

# Keys with a short settle after each, so that every one lands on the control the last one chose.
keys() {
    local key
    for key in "$@"; do
        xdotool key "$key"
        sleep 0.3
    done
}

# Escape must leave the wizard where it is, and hand nothing over.
escape_changes_nothing() {
    keys Escape
    sleep 0.5
    [[ -n "$(visible_windows "^$(regex_quote "$INSTALLER_CAPTION")\$")" ]] ||
        fail "Escape closed the wizard ($1)"
    [[ ! -e "$launcher/orvanemenu.ini" ]] || fail "Escape wrote a configuration ($1)"
}

# Step 1 starts on the platform list: Escape, then Tab to "Next >" and Return.
escape_changes_nothing "platform step"
keys Tab Return
sleep 0.5
# Step 2 starts on the browser list: Tab to the path box, type, Escape, Tab past Browse to "Next >".
keys Tab
xdotool type --delay 10 "$browser"
sleep 0.3
escape_changes_nothing "browser step"
keys Tab Tab Return
sleep 0.5
# Step 3 starts on the resolution box: Tab past the instructions to "Next >".
escape_changes_nothing "resolution step"
keys Tab Tab Return

menu=$(wait_window "$VERSION_CAPTION" 30 554)
timeout 10 xdotool windowfocus --sync "$menu" || fail "could not focus the menu"
note "menu up and focused"

write_configuration "$E2E_TEMP/ini.expected" "$browser"
cmp -s "$E2E_TEMP/ini.expected" "$launcher/orvanemenu.ini" ||
    fail "orvanemenu.ini differs from the expected bytes:
$(hex_of "$launcher/orvanemenu.ini")"

# The first shown cover, volume 1's colour cover, has the focus: Return opens its start page.
[[ ! -e "$ORVANE_E2E_RECORD" ]] || fail "the browser was started before any key on the menu"
keys Return
wait_program_exit 20
note "program ended with status $PROGRAM_STATUS"
[[ "$PROGRAM_STATUS" == 0 ]] || fail "exit status $PROGRAM_STATUS after the launch, expected 0"
[[ -e "$ORVANE_E2E_RECORD" ]] || fail "Return on the first cover did not start the browser"
python3 "$(dirname "$0")/check-browser-record.py" "$ORVANE_E2E_RECORD" \
    "$launcher/ambertides/start.html" || fail "the browser was not started as expected"
note "done"
