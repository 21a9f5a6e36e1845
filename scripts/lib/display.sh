# shellcheck shell=bash source-path=SCRIPTDIR
# The constants and results below are read by the scripts that source this file.
# shellcheck disable=SC2034
# Shared by the scripts that run the launcher on a private display (the end-to-end tests, the
# screenshots, the start-up figures) and by the Windows suites: a private Xvfb display, the
# launcher's windows and the points clicked in them, the program started and awaited, the
# launcher folder's configuration and the first run through the wizard. Sourced, not run:
# sourcing only defines functions and constants; a script calls what it needs, typically
# `make_workdir`, then `load_facts`, `start_display` and `start_program`.
#
# Under bare Xvfb there is no window manager: windows sit exactly where the program puts them and
# have no decorations, so positions and sizes read back are the program's own.

# This folder, found without starting a process, as an absolute path: a script may change its
# working folder after sourcing.
LIB_DIR=${BASH_SOURCE[0]%/*}
[[ "$LIB_DIR" != "${BASH_SOURCE[0]}" ]] || LIB_DIR=.
[[ "$LIB_DIR" == /* ]] || LIB_DIR="$PWD/$LIB_DIR"

# shellcheck source=common.sh
source "$LIB_DIR/common.sh"

# The test display's own size.
SCREEN_WIDTH=1024
SCREEN_HEIGHT=768

# The facts of the program, as the build read them from the program itself (orvane_facts,
# tools/facts.cpp): VERSION_CAPTION, INSTALLER_CAPTION, APPLICATION_TITLE, CONSOLE_SIZE,
# WIZARD_SIZE and MENU_SIZE (each window's size inside its frame, "(width height)"; the menu's
# fixed size is also how it is told from the console, both carrying the version caption),
# MENU_COVER_<n> (volume n's cover), WIZARD_STEPS, WIZARD_STEP_NAMES (each step's name, an array),
# WIZARD_NEXT_<n> (step n's "Next >"),
# WIZARD_PATH_STEP and WIZARD_PATH_BOX (the step with the browser path box, and the box), and
# FACTS_TOOL, the tool itself, for the configuration and the narration. Points are in pixels from
# a window's top-left corner. From the build folder given, else ORVANE_BUILD_DIR (set by CTest),
# else build/, which scripts/test.sh makes; the build makes them with the program.
load_facts() { # [build folder]
    local build=${1:-${ORVANE_BUILD_DIR:-$LIB_DIR/../../build}}
    [[ -f "$build/e2e-facts.sh" ]] ||
        fail "$build/e2e-facts.sh is missing: build the target orvane_e2e_facts there"
    # shellcheck source=/dev/null
    source "$build/e2e-facts.sh"
    FACTS_TOOL="$build/tools/orvane_facts"
}

fail() {
    echo "FAIL: $*" >&2
    if [[ -s "${PROGRAM_OUTPUT:-}" ]]; then
        echo "--- program output ---" >&2
        cat "$PROGRAM_OUTPUT" >&2
    fi
    exit 1
}

# Exit status 77 tells CTest the test was skipped: the machine lacks what the test needs.
skip() {
    echo "SKIP: $*" >&2
    exit 77
}

# Skips unless the display's tools and any others named are installed.
# shellcheck disable=SC2120 # the further tools are optional
require_tools() {
    local tool
    for tool in Xvfb xdotool xwininfo python3 "$@"; do
        command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/deps.sh test)"
    done
}

# Seconds since the run began (make_workdir, or else the first note), for the timing notes.
elapsed() {
    : "${RUN_STARTED:=$EPOCHREALTIME}"
    # Both in microseconds: EPOCHREALTIME always has six decimals.
    local ms=$(((${EPOCHREALTIME/[.,]/} - ${RUN_STARTED/[.,]/}) / 1000))
    printf '%d.%d' $((ms / 1000)) $((ms % 1000 / 100))
}

note() {
    echo "[$(elapsed) s] $*"
}

# Starts Xvfb with one screen of `size` (WIDTHxHEIGHTxDEPTH) on a free display, which it picks
# itself and reports through -displayfd once it accepts connections, and exports DISPLAY. Its
# log and display number go into `folder`; further Xvfb options may follow. The server is stopped
# on exit, or earlier by stop_xvfb. Returns 1, after printing the log, when it does not start.
start_xvfb() { # <size> <folder> [Xvfb options...]
    local size=$1 folder=$2 number_file display_fd tries
    shift 2
    number_file="$folder/xvfb-display"
    : >"$number_file"
    exec {display_fd}>"$number_file"
    Xvfb -displayfd "$display_fd" -screen 0 "$size" -nolisten tcp "$@" >"$folder/xvfb.log" 2>&1 &
    XVFB_PID=$!
    exec {display_fd}>&-
    if [[ -z "${XVFB_STOP_REGISTERED:-}" ]]; then
        on_exit stop_xvfb
        XVFB_STOP_REGISTERED=yes
    fi
    for ((tries = 0; tries < 200; ++tries)); do
        if grep -q '^[0-9][0-9]*$' "$number_file" 2>/dev/null; then
            DISPLAY=":$(<"$number_file")"
            export DISPLAY
            return 0
        fi
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    cat "$folder/xvfb.log" >&2
    return 1
}

stop_xvfb() {
    stop_process "${XVFB_PID:-}"
    XVFB_PID=""
}

# The display servers of a desktop session (a compositor and its Xwayland) make their sockets
# before they serve them: a socket, or an authority file, that exists shows nothing. These wait
# for the condition a client needs, a client let in, for up to `seconds`, and fail naming what
# was not ready, with the end of the server's log, or at once when the server has ended.
# `pid` is the server's (the compositor's: it owns its Xwayland).

# Until a Wayland client completes a round trip with the compositor on WAYLAND_DISPLAY and is
# offered an output to show windows on.
wait_wayland_ready() { # <pid> <log> <seconds>
    local pid=$1 log=$2 seconds=$3 tries
    for ((tries = 0; ; ++tries)); do
        wayland-info 2>/dev/null | grep -q "interface: 'wl_output'" && return 0
        kill -0 "$pid" 2>/dev/null || fail "the compositor ended before it served Wayland clients:
$(tail -5 "$log")"
        ((tries < seconds * 10)) || fail "the compositor did not serve a Wayland client on \
$WAYLAND_DISPLAY within $seconds s: $(tail -5 "$log")"
        sleep 0.1
    done
}

# Until an X client holding the cookie in XAUTHORITY (when set) is let in on `display`.
wait_x_ready() { # <display> <pid> <log> <seconds>
    local display=$1 pid=$2 log=$3 seconds=$4 tries
    for ((tries = 0; ; ++tries)); do
        xdpyinfo -display "$display" >/dev/null 2>&1 && return 0
        kill -0 "$pid" 2>/dev/null || fail "the compositor ended before its X server on $display \
let a client in: $(tail -5 "$log")"
        ((tries < seconds * 10)) || fail "the X server on $display did not let in a client \
${XAUTHORITY:+holding the cookie in $XAUTHORITY }within $seconds s: $(tail -5 "$log")"
        sleep 0.1
    done
}

# The launcher's display: Xvfb of the screen size above in the work folder (make_workdir), with a
# private XDG_RUNTIME_DIR and the X11 platform plugin, so that a QT_QPA_PLATFORM inherited from
# the caller (offscreen, wayland) cannot take the programs elsewhere. A developer's own Qt
# settings (scaling, font resolution, style, platform theme) are cleared too: the programs run
# with Qt's defaults, which sizes and pictures assume.
start_display() {
    start_xvfb "${SCREEN_WIDTH}x${SCREEN_HEIGHT}x24" "$WORKDIR" -noreset || fail "Xvfb did not start"
    mkdir -m 0700 "$WORKDIR/runtime"
    export XDG_RUNTIME_DIR="$WORKDIR/runtime"
    export QT_QPA_PLATFORM=xcb
    unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR \
        QT_ENABLE_HIGHDPI_SCALING QT_SCALE_FACTOR_ROUNDING_POLICY QT_USE_PHYSICAL_DPI \
        QT_FONT_DPI QT_STYLE_OVERRIDE QT_QPA_PLATFORMTHEME
}

# A first run needs a machine without a system-wide configuration, which the search would find
# before reaching the wizard. Reports that through `skip` (a test) or `fail` (a script).
require_first_run() {
    local report=${1:-skip} system_ini
    for system_ini in /etc/orvanemenu.ini /usr/local/etc/orvanemenu.ini; do
        [[ ! -e "$system_ini" ]] || "$report" "$system_ini exists on this machine and would be found"
    done
}

# Writes the configuration file the wizard writes for `browser`, 1024 pixels and the platform
# index (-1, none, unless given), through the program's own writer (load_facts).
write_configuration() { # <file> <browser> [platform]
    "$FACTS_TOOL" configuration "$1" "$2" "${3:--1}" || fail "could not write the configuration $1"
}

# Starts the program in the background (through any wrapper given before it, such as setpriv),
# its output into the work folder. One still running at exit is ended with KILL, or with the
# signal given: a wrapper that must clean up after itself (a container) needs one it can catch.
start_program() { # [--stop-signal SIGNAL] <command...>
    PROGRAM_STOP_SIGNAL=KILL
    if [[ "$1" == --stop-signal ]]; then
        PROGRAM_STOP_SIGNAL=$2
        shift 2
    fi
    PROGRAM_OUTPUT="$WORKDIR/program.out"
    if [[ -z "${PROGRAM_STOP_REGISTERED:-}" ]]; then
        on_exit stop_program
        PROGRAM_STOP_REGISTERED=yes
    fi
    PROGRAM_IN_SUBSHELL=no
    [[ "$(type -t "$1")" != function ]] || PROGRAM_IN_SUBSHELL=yes
    "$@" >"$PROGRAM_OUTPUT" 2>&1 &
    PROGRAM_PID=$!
}

# A command that is a function (as_player) runs in a subshell of its own, whose children the
# signal would not reach: they get it first.
stop_program() {
    if program_running; then
        if [[ "$PROGRAM_IN_SUBSHELL" == yes ]]; then
            pkill -"$PROGRAM_STOP_SIGNAL" -P "$PROGRAM_PID" 2>/dev/null || true
        fi
        stop_process "$PROGRAM_PID" "$PROGRAM_STOP_SIGNAL"
    fi
    PROGRAM_PID=""
}

# Waits up to `seconds` for the program to end and sets PROGRAM_STATUS to its exit status. Not
# for a command substitution: only this shell can collect its child.
wait_program_exit() {
    local seconds=$1 tries
    for ((tries = 0; tries < seconds * 10; ++tries)); do
        if ! kill -0 "$PROGRAM_PID" 2>/dev/null; then
            PROGRAM_STATUS=0
            wait "$PROGRAM_PID" || PROGRAM_STATUS=$?
            PROGRAM_PID=""
            return 0
        fi
        sleep 0.1
    done
    fail "the program did not end within $seconds s"
}

program_running() {
    [[ -n "${PROGRAM_PID:-}" ]] && kill -0 "$PROGRAM_PID" 2>/dev/null
}

# The visible windows whose name matches the extended regular expression, one id a line.
visible_windows() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null || true
}

window_name() {
    xdotool getwindowname "$1"
}

# "x y width height" of a window, in screen coordinates.
window_geometry() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ { x = $4 }
        /Absolute upper-left Y:/ { y = $4 }
        /Width:/ { w = $2 }
        /Height:/ { h = $2 }
        END { print x, y, w, h }'
}

# Waits up to `seconds` for a visible window with exactly `name` and, when given, `width`; prints
# its id. Fails early when the program ends first.
wait_window() {
    local name=$1 seconds=$2 width=${3:-} tries id
    for ((tries = 0; tries < seconds * 5; ++tries)); do
        for id in $(visible_windows "^$(regex_quote "$name")\$"); do
            [[ "$(window_name "$id")" == "$name" ]] || continue
            if [[ -z "$width" || "$(window_geometry "$id" | cut -d' ' -f3)" == "$width" ]]; then
                echo "$id"
                return 0
            fi
        done
        program_running || fail "the program ended before window \"$name\" appeared"
        sleep 0.2
    done
    fail "no window \"$name\"${width:+ $width wide} within $seconds s"
}

# A start that finds its configuration: watched all along until the menu (MENU_SIZE) shows,
# the wizard must not appear even briefly. Sets MENU_WINDOW, and CONSOLE_SEEN=yes when the console
# (`console_width` wide: its frame counts where the system draws it) showed on the way.
wait_menu_without_wizard() { # <seconds> <console width>
    local seconds=$1 console_width=$2 tries id
    MENU_WINDOW="" CONSOLE_SEEN=""
    for ((tries = 0; tries < seconds * 10; ++tries)); do
        [[ -z "$(visible_windows "^$(regex_quote "$INSTALLER_CAPTION")\$")" ]] ||
            fail "the wizard appeared although a configuration exists"
        for id in $(visible_windows "^$(regex_quote "$VERSION_CAPTION")\$"); do
            case "$(window_geometry "$id" | cut -d' ' -f3)" in
            "$console_width") CONSOLE_SEEN=yes ;;
            "${MENU_SIZE[0]}") MENU_WINDOW=$id ;;
            esac
        done
        [[ -z "$MENU_WINDOW" ]] || return 0
        program_running || fail "the program ended before the menu appeared"
        sleep 0.1
    done
    fail "no menu within $seconds s"
}

regex_quote() {
    sed 's/[][\.*^$(){}?+|]/\\&/g' <<<"$1"
}

# A click at a point given relative to the window's top-left corner: click_at <window> <x> <y>,
# or with one of the facts' points, click_at <window> "${WIZARD_NEXT_1[@]}".
click_at() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# --- Input that shows: waiting until a window shows what an input changed ------------------------

# window-picture.py beside this file: steady <window> <seconds>, change <window> <seconds> <command...>.
window_picture() {
    python3 "$LIB_DIR/window-picture.py" "$@"
}

# Waits up to 10 s for a window to hold still (its painting done): before a picture is taken of
# it, or before input that has to meet its controls.
wait_window_steady() { # <window> <what>
    window_picture steady "$1" 10 || fail "$2 did not hold still within 10 s"
}

# Runs an input command (a click, keys, typing) that changes what `window` shows and waits up to
# 10 s until the change shows and has settled: the window has handled the input.
input_shown() { # <window> <what the input does> <command...>
    local window=$1 what=$2 status=0
    shift 2
    window_picture change "$window" 10 "$@" || status=$?
    case "$status" in
    0) ;;
    2) fail "$what: the window went away" ;;
    3) fail "$what: the input could not be given" ;;
    *) fail "$what: the window showed no change within 10 s" ;;
    esac
}

# A click (click_at) that changes what the window shows, handled before this returns.
click_shown() { # <window> <what the click does> <x> <y>
    input_shown "$1" "$2" xdotool mousemove --window "$1" "$3" "$4" click 1
}

# Keys that each change what the window shows (moving the focus, a step), each one handled before
# the next is pressed, so that it lands on the control the last one chose.
press_keys() { # <window> <key>...
    local window=$1 key
    shift
    for key in "$@"; do
        input_shown "$window" "key $key" xdotool key "$key"
    done
}

# --- The first run through the wizard ------------------------------------------------------------

# A wizard step's name for the pictures taken of it, as the program's step table gives it.
wizard_step_name() { # <step, from 1>
    echo "${WIZARD_STEP_NAMES[$1 - 1]}"
}

# By mouse, as a player does: "Next >" on each step as offered, and on the browser path's step a
# click into the path box and `browser` typed into it first. Each input is handled before the
# next. `at_step`, when given, is called with the step's name (wizard_step_name) as each step
# shows, the path typed on the browser step: to take a picture or check something there. The
# wizard closes with the last click.
wizard_by_mouse() { # <wizard> <browser path> [at_step]
    local wizard=$1 browser=$2 at_step=${3:-true} step next
    wait_window_steady "$wizard" "the wizard"
    for ((step = 1; step <= WIZARD_STEPS; ++step)); do
        if ((step == WIZARD_PATH_STEP)); then
            click_shown "$wizard" "a click into the path box" "${WIZARD_PATH_BOX[@]}"
            input_shown "$wizard" "typing the browser path" xdotool type --delay 20 "$browser"
        fi
        "$at_step" "$(wizard_step_name "$step")"
        next="WIZARD_NEXT_${step}[@]"
        if ((step < WIZARD_STEPS)); then
            click_shown "$wizard" "Next > on step $step" "${!next}"
        else
            click_at "$wizard" "${!next}"
        fi
    done
}

# By keyboard alone, in a wizard that has the focus: each step starts on its first control; Tab
# to "Next >" and Return (the facts' WIZARD_NEXT_TABS_<n>), on the browser path's step with
# `browser` typed into the path box on the way (WIZARD_PATH_TABS from the step's first control,
# and that step's WIZARD_NEXT_TABS from the path box).
# With --check-escape, Escape is pressed on each step before the Tabs to "Next >", and must leave
# the wizard in place and write no configuration file. The wizard closes with the last Return.
wizard_by_keys() { # [--check-escape <configuration file>] <wizard> <browser path>
    local configuration=""
    if [[ "$1" == --check-escape ]]; then
        configuration=$2
        shift 2
    fi
    local wizard=$1 browser=$2 step tabs_name tabs keys
    wait_window_steady "$wizard" "the wizard"
    for ((step = 1; step <= WIZARD_STEPS; ++step)); do
        tabs_name="WIZARD_NEXT_TABS_$step"
        tabs=${!tabs_name}
        if ((step == WIZARD_PATH_STEP)); then
            keys=()
            repeat_key keys Tab "$WIZARD_PATH_TABS"
            ((${#keys[@]} == 0)) || press_keys "$wizard" "${keys[@]}"
            input_shown "$wizard" "typing the browser path" xdotool type --delay 20 "$browser"
        fi
        keys=()
        repeat_key keys Tab "$tabs"
        if ((step < WIZARD_STEPS)); then
            wizard_step_keys "$wizard" "$configuration" "step $step" "${keys[@]}" Return
        else
            wizard_step_keys "$wizard" "$configuration" "step $step" "${keys[@]}"
            xdotool key Return
        fi
    done
}

# Appends `key` to the array named `keys` `count` times.
repeat_key() { # <array name> <key> <count>
    local -n into=$1
    local i
    for ((i = 0; i < $3; ++i)); do
        into+=("$2")
    done
}

# A step's keys, with a configuration file given Escape before them (escape_changes_nothing).
wizard_step_keys() { # <wizard> <configuration file or ""> <step> <key>...
    local wizard=$1 configuration=$2 step=$3
    shift 3
    if [[ -n "$configuration" ]]; then
        escape_changes_nothing "$wizard" "$configuration" "$step" "$1"
        shift
    fi
    press_keys "$wizard" "$@"
}

# Escape, then the step's first key. A window handles its keys in order, so once that key's
# change shows, Escape has been handled: it must have left the wizard shown and written nothing.
escape_changes_nothing() { # <wizard> <configuration file> <step> <next key>
    local wizard=$1 configuration=$2 step=$3 key=$4 status=0
    window_picture change "$wizard" 10 xdotool key Escape "$key" || status=$?
    [[ -n "$(visible_windows "^$(regex_quote "$INSTALLER_CAPTION")\$")" ]] ||
        fail "Escape closed the wizard ($step)"
    [[ ! -e "$configuration" ]] || fail "Escape wrote a configuration ($step)"
    ((status == 0)) || fail "the wizard showed no change after Escape and $key ($step)"
}
