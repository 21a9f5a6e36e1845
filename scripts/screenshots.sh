#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Captures the windows the README shows from the real program: builds it, installs it into a fresh
# launcher folder and runs it there on a private Xvfb display, as a player's first run: the console
# in the middle of its narration, the three wizard steps, and the menu with volume 1 installed.
# Writes docs/screenshots/*.png; run it again after changing a window.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=lib/display.sh
source "$top/scripts/lib/display.sh"
shots="$top/docs/screenshots"

"$top/scripts/deps.sh" test imagemagick
require_tools import
require_first_run fail
make_workdir

# The ordinary build, the preset dev's, in build/ (CMake reads the presets where it is started).
cd "$top"
cmake --preset dev >/dev/null
cmake --build --preset dev --target orvanemenu orvane_e2e_facts
load_facts "$top/build"
# The console shows the launcher's folder: a fixed one, so that a re-run changes no picture
# unless a window changed.
launcher="${TMPDIR:-/tmp}/orvane-screenshots/Orvane"
rm -rf "${launcher%/*}"
on_exit rm -rf "${launcher%/*}"
cmake --install "$top/build" --prefix "$launcher" >/dev/null
mkdir -p "$shots"

# Saves one window as docs/screenshots/<name>.png, without the capture time in the file.
capture() {
    import -window "$1" -define png:exclude-chunks=date,time +repage "$shots/$2.png"
    note "saved docs/screenshots/$2.png"
}

# The default look of a desktop without a theme of its own, as the display starts programs.
start_display
start_program "$launcher/orvanemenu"
console=$(wait_window "$VERSION_CAPTION" 30)

# Mid-narration: the failed search is being listed. The console repaints only after each line's
# one-second pause, as the narration is paced, so it runs one line behind the log: while the log
# holds the second place searched, the console shows up to the first.
for ((tries = 0; tries < 300; ++tries)); do
    grep -qF "$launcher/orvanemenu.ini" "$launcher/orvanemenu.log" 2>/dev/null && break
    program_running || fail "the program ended during its narration"
    sleep 0.1
done
sleep 0.3
capture "$console" console

# The pictures are taken at fixed times after each input rather than once the window holds
# still: a text box's caret blinks, and fixed times catch it in the same phase on every run, so
# that a re-run changes no picture.
wizard=$(wait_window "$INSTALLER_CAPTION" 60)
sleep 0.5
for ((step = 1; step <= WIZARD_STEPS; ++step)); do
    if ((step == WIZARD_PATH_STEP)); then
        click_at "$wizard" "${WIZARD_PATH_BOX[@]}"
        xdotool type --delay 10 /usr/bin/firefox
        sleep 0.5
    fi
    capture "$wizard" "wizard-$(wizard_step_name "$step")"
    next="WIZARD_NEXT_${step}[@]"
    click_at "$wizard" "${!next}"
    ((step == WIZARD_STEPS)) || sleep 1
done

menu=$(wait_window "$VERSION_CAPTION" 30 "${MENU_SIZE[0]}")
sleep 0.5
capture "$menu" menu
