# Shared by the scripts that run the launcher on a private display (the end-to-end tests, the
# screenshots, the start-up figures): a private Xvfb display with Qt's own defaults, the launcher's
# windows and the points clicked in them, the program started and awaited, the launcher folder's
# configuration, a temporary folder and cleanup on every exit. Sourced, not run.
#
# Under bare Xvfb there is no window manager: windows sit exactly where the program puts them and
# have no decorations, so positions and sizes read back are the program's own.

set -euo pipefail

readonly SCREEN_WIDTH=1024
readonly SCREEN_HEIGHT=768
readonly VERSION_CAPTION="Orvane Game Launcher Version 1.0    Build 24"
readonly INSTALLER_CAPTION="Orvane(tm) Installer Version 1.0    Build 24"
readonly APPLICATION_TITLE="Orvane Game Launcher "

# Points clicked in the windows, in pixels from a window's top-left corner: the middle of each
# control, from its twips rectangle at 15 twips per pixel.
# "Next >": the same place on all three wizard steps (1092x372 twips at 4680,4080 in a frame at
# 120,120; on step 2 at 4560,3960 in a frame at 240,240).
readonly WIZARD_NEXT=(356 292)
# The browser path box on the wizard's second step.
readonly WIZARD_PATH_BOX=(164 204)
# The menu's covers of volume 1 (102x154 pixels at 8,8) and volume 2 (101x151 at 112,8).
readonly MENU_COVER_1=(59 85)
readonly MENU_COVER_2=(162 83)

E2E_TEMP=$(mktemp -d)
XVFB_PID=""
PROGRAM_PID=""
PROGRAM_OUTPUT="$E2E_TEMP/program.out"
# The signal that ends a program still running at exit; a wrapper that must clean up after
# itself (a container) needs one it can catch.
PROGRAM_STOP_SIGNAL=KILL
# Commands run on exit before the temporary folder goes, e.g. to make a read-only folder
# removable again.
CLEANUP_EXTRA=()

cleanup() {
    local status=$?
    if [[ -n "$PROGRAM_PID" ]] && kill -0 "$PROGRAM_PID" 2>/dev/null; then
        kill -"$PROGRAM_STOP_SIGNAL" "$PROGRAM_PID" 2>/dev/null || true
        wait "$PROGRAM_PID" 2>/dev/null || true
    fi
    if [[ -n "$XVFB_PID" ]]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
    local command
    for command in "${CLEANUP_EXTRA[@]+"${CLEANUP_EXTRA[@]}"}"; do
        eval "$command" || true
    done
    rm -rf "$E2E_TEMP"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
    echo "FAIL: $*" >&2
    if [[ -s "$PROGRAM_OUTPUT" ]]; then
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

require_tools() {
    local tool
    for tool in Xvfb xdotool xwininfo python3 "$@"; do
        command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/deps.sh test)"
    done
}

# Seconds since the script started, for the timing notes in the output.
E2E_START_MS=$(($(date +%s%N) / 1000000))
elapsed() {
    local ms=$(($(date +%s%N) / 1000000 - E2E_START_MS))
    printf '%d.%d' $((ms / 1000)) $((ms % 1000 / 100))
}

note() {
    echo "[$(elapsed) s] $*"
}

# Starts Xvfb on a free display (it picks one itself and reports it through -displayfd once it
# accepts connections) and exports DISPLAY, a private XDG_RUNTIME_DIR and the X11 platform plugin,
# so that a QT_QPA_PLATFORM inherited from the caller (offscreen, wayland) cannot take the
# programs elsewhere. A developer's own Qt settings (scaling, font resolution, style, platform
# theme) are cleared too: the programs run with Qt's defaults, which sizes and pictures assume.
start_xvfb() {
    local number_file="$E2E_TEMP/display"
    : >"$number_file"
    exec {display_fd}>"$number_file"
    Xvfb -displayfd "$display_fd" -screen 0 "${SCREEN_WIDTH}x${SCREEN_HEIGHT}x24" -nolisten tcp \
        -noreset >"$E2E_TEMP/xvfb.log" 2>&1 &
    XVFB_PID=$!
    exec {display_fd}>&-
    local tries
    for ((tries = 0; tries < 200; ++tries)); do
        if grep -q '^[0-9][0-9]*$' "$number_file" 2>/dev/null; then
            DISPLAY=":$(cat "$number_file")"
            export DISPLAY
            mkdir -m 0700 "$E2E_TEMP/runtime"
            export XDG_RUNTIME_DIR="$E2E_TEMP/runtime"
            export QT_QPA_PLATFORM=xcb
            unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR \
                QT_ENABLE_HIGHDPI_SCALING QT_SCALE_FACTOR_ROUNDING_POLICY QT_USE_PHYSICAL_DPI \
                QT_FONT_DPI QT_STYLE_OVERRIDE QT_QPA_PLATFORMTHEME
            return 0
        fi
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    cat "$E2E_TEMP/xvfb.log" >&2
    fail "Xvfb did not start"
}

# A first run needs a machine without a system-wide configuration, which the search would find
# before reaching the wizard. Reports that through `skip` (a test) or `fail` (a script).
require_first_run() {
    local report=${1:-skip} system_ini
    for system_ini in /etc/orvanemenu.ini /usr/local/etc/orvanemenu.ini; do
        [[ ! -e "$system_ini" ]] || "$report" "$system_ini exists on this machine and would be found"
    done
}

# Writes the configuration file the wizard writes for no platform, `browser` and 1024 pixels.
write_configuration() {
    local file=$1 browser=$2
    printf 'platform=-1\r\nbrowserpath=%s\r\nscreenwidth=1024\r\n\r\n' "$browser" >"$file"
}

# Starts the program in the background (through any wrapper given before it, such as setpriv).
start_program() {
    "$@" >"$PROGRAM_OUTPUT" 2>&1 &
    PROGRAM_PID=$!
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
    [[ -n "$PROGRAM_PID" ]] && kill -0 "$PROGRAM_PID" 2>/dev/null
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

# A start that finds its configuration: watched all along until the menu (554 pixels wide) shows,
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
            554) MENU_WINDOW=$id ;;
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
# or with one of the named points above, click_at <window> "${WIZARD_NEXT[@]}".
click_at() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

