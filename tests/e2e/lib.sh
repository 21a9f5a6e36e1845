# Shared by the end-to-end scripts: a private Xvfb display, the launcher folder layout, window
# queries through xdotool and xwininfo, and cleanup on every exit. Sourced, not run.
#
# Under bare Xvfb there is no window manager: windows sit exactly where the program puts them and
# have no decorations, so positions and sizes read back are the program's own.

set -euo pipefail

readonly SCREEN_WIDTH=1024
readonly SCREEN_HEIGHT=768
readonly VERSION_CAPTION="Orvane Game Launcher Version 1.0    Build 24"
readonly INSTALLER_CAPTION="Orvane(tm) Installer Version 1.0    Build 24"
readonly APPLICATION_TITLE="Orvane Game Launcher "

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
# programs elsewhere.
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
            return 0
        fi
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    cat "$E2E_TEMP/xvfb.log" >&2
    fail "Xvfb did not start"
}

# A launcher folder as the install lays it out: the program and the sample volume beside it.
make_launcher_folder() {
    local folder=$1 program=$2 volume=$3
    mkdir -p "$folder"
    cp "$program" "$folder/orvanemenu"
    cp -r "$volume" "$folder/ambertides"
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

regex_quote() {
    sed 's/[][\.*^$(){}?+|]/\\&/g' <<<"$1"
}

# Checks that a window has the given size and is centred on the screen the way the program centres
# (whole pixels, rounded down).
expect_centred() {
    local id=$1 what=$2 width=$3 height=$4
    local expected="$(((SCREEN_WIDTH - width) / 2)) $(((SCREEN_HEIGHT - height) / 2)) $width $height"
    local actual
    actual=$(window_geometry "$id")
    [[ "$actual" == "$expected" ]] ||
        fail "$what: geometry \"$actual\", expected \"$expected\" (x y width height)"
}

# A click at a point given relative to the window's top-left corner.
click_at() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# The stand-in browser, copied where the test wants it and made executable.
install_recorder() {
    cp "$(dirname "${BASH_SOURCE[0]}")/record-browser.sh" "$1"
    chmod 0755 "$1"
}

# The file's bytes as hex, for messages about files that should be identical.
hex_of() {
    od -An -c "$1" | head -20
}

# The start-up log's records after its first line (the date and time it was opened), exactly as
# the program writes them: a new-line record is CR LF, the text, CR LF; a continuing record is
# the text and CR LF. Arguments: records, each prefixed with "0:" or "1:" for its mode.
expected_log_body() {
    local record
    for record in "$@"; do
        if [[ "$record" == 0:* ]]; then
            printf '\r\n%s\r\n' "${record#0:}"
        else
            printf '%s\r\n' "${record#1:}"
        fi
    done
}

# Compares the log after its date line with the expected records; the date line must be one
# non-empty line.
expect_log() {
    local log=$1
    shift
    [[ -f "$log" ]] || fail "no start-up log at $log"
    local first
    first=$(head -n 1 "$log")
    [[ "$first" == *$'\r' && ${#first} -gt 1 ]] || fail "the log's first line is not a date line: $first"
    expected_log_body "$@" >"$E2E_TEMP/log.expected"
    tail -n +2 "$log" >"$E2E_TEMP/log.actual"
    if ! cmp -s "$E2E_TEMP/log.expected" "$E2E_TEMP/log.actual"; then
        diff <(cat -A "$E2E_TEMP/log.expected") <(cat -A "$E2E_TEMP/log.actual") >&2 || true
        fail "the start-up log differs from the narration (- expected, + actual)"
    fi
}

# The narration's opening records, common to every start, into the array RECORDS.
readonly BANNER=$'Orvane(tm) and Velisks(tm) are trademarks of the makers of the Orvane Game Launcher.\r\nThe Orvane Game Launcher and the Orvane story volumes are the property of their makers. All rights reserved.\r\n'
opening_records() {
    RECORDS=("0:$BANNER" "0:Executive initialized." "0:Determining state..."
        "0:Game Launcher is running from: $1" "0:Looking for initialization file...")
}

# The records of a start from `folder` that finds a configuration beside the program for no
# platform, `browser` and 1024 pixels (as `write_configuration` writes it), into the array RECORDS.
configured_start_records() {
    opening_records "$1"
    RECORDS+=("0:Initialization file located." "0:Platform index: -1" "0:Browser path: $2"
        "0:Screen width: 1024" "0:Starting Game Launcher...")
}
