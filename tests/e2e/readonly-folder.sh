#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# A launcher folder that became read-only after it was configured: the start-up log cannot be
# created, so the run-time error report appears (a message box titled with the application
# title), and closing it ends the program with a failure status. The configuration is untouched
# and nothing is left in the folder.
# Usage: readonly-folder.sh <orvanemenu> <ambertides volume folder>
set -euo pipefail
# shellcheck source=../../scripts/lib/e2e.sh
source "$(dirname "$0")/../../scripts/lib/e2e.sh"
load_facts
program=$1 volume=$2
require_tools
make_workdir

# The superuser ignores folder permissions, so as root the program runs as an unprivileged user
# against a root-owned read-only folder.
prepare_player

launcher="$WORKDIR/launcher"
make_launcher_folder "$launcher" "$program" "$volume"
write_configuration "$launcher/orvanemenu.ini" /usr/bin/xdg-open
touch -d '2001-02-03 04:05:06' "$launcher/orvanemenu.ini"
before=$(cd "$launcher" && ls -lA --full-time . | sort)
chmod 0555 "$launcher"
on_exit chmod 0755 "$launcher"

start_display
note "starting the program"
start_program as_player "$launcher/orvanemenu"

report=$(wait_window "$APPLICATION_TITLE" 30)
note "error report up"
program_running || fail "the program ended while its report was shown"

# No window manager: focus the box directly, then confirm it with the keyboard.
timeout 10 xdotool windowfocus --sync "$report" || fail "could not focus the error report"
xdotool key Return
wait_program_exit 20
note "program ended with status $PROGRAM_STATUS"
# The report's own failure status: not success, and not a crash or a kill (128 + signal).
((PROGRAM_STATUS >= 1 && PROGRAM_STATUS <= 125)) ||
    fail "exit status $PROGRAM_STATUS after the error report, expected a failure status"

after=$(cd "$launcher" && ls -lA --full-time . | sort)
[[ "$before" == "$after" ]] || fail "the launcher folder changed:
before:
$before
after:
$after"
expect_configuration "$launcher/orvanemenu.ini" /usr/bin/xdg-open
note "done"
