# shellcheck shell=bash source-path=SCRIPTDIR
# Shared by the end-to-end scripts, on top of the display helpers: launcher folders, the stand-in
# browser, and the checks of window placement, of the written configuration and of the start-up
# log. Sourced, not run: sourcing only defines functions and constants. A script sets its own
# shell options, calls `make_workdir` before anything that uses the work folder and `load_facts`
# (display.sh: from the build CTest runs in) before anything that uses the program's facts.

# shellcheck source=display.sh
source "${BASH_SOURCE[0]%/*}/display.sh"

# A launcher folder as the install lays it out: the program and the sample volume beside it.
make_launcher_folder() {
    local folder=$1 program=$2 volume=$3
    mkdir -p "$folder"
    if [[ -f "${program%/*}/qt.conf" ]]; then
        # A release folder's program comes with its folder: its Qt, plug-ins and faces.
        cp -a "${program%/*}/." "$folder/"
        rm -rf "$folder/ambertides"
    else
        cp "$program" "$folder/orvanemenu"
    fi
    cp -r "$volume" "$folder/ambertides"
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

# The stand-in browser (orvane_recorder, which the Windows runs and the platform suites start
# too), copied where the test wants it and made executable. Each start adds its record to the file
# named by ORVANE_RECORD_FILE; check-browser-record.py reads it.
install_recorder() {
    cp "$STAND_IN_BROWSER" "$1"
    chmod 0755 "$1"
}

# A first run's launcher folder and stand-in browser in `folder` (the work folder unless given):
# sets `launcher` and `browser`, and has the browser record its starts in $ORVANE_RECORD_FILE.
prepare_first_run() { # <program> <volume> [folder]
    local folder=${3:-$WORKDIR}
    require_first_run skip
    launcher="$folder/launcher folder"
    browser="$folder/stand-in browser"
    make_launcher_folder "$launcher" "$1" "$2"
    install_recorder "$browser"
    export ORVANE_RECORD_FILE="$folder/browser record"
}

# The file's bytes as hex, for messages about files that should be identical.
hex_of() {
    od -An -c "$1" | head -20
}

# The configuration file must hold exactly what write_configuration writes for `browser` and the
# platform index (-1 unless given).
expect_configuration() { # <file> <browser> [platform]
    write_configuration "$WORKDIR/ini.expected" "$2" "${3:--1}"
    cmp -s "$WORKDIR/ini.expected" "$1" || fail "${1##*/} differs from the expected bytes:
$(hex_of "$1")"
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
    expected_log_body "$@" >"$WORKDIR/log.expected"
    tail -n +2 "$log" >"$WORKDIR/log.actual"
    if ! cmp -s "$WORKDIR/log.expected" "$WORKDIR/log.actual"; then
        diff <(cat -A "$WORKDIR/log.expected") <(cat -A "$WORKDIR/log.actual") >&2 || true
        fail "the start-up log differs from the narration (- expected, + actual)"
    fi
}

# Appends the records of the narration's sections (tests/fixtures/narration.txt, the transcript
# the suites read too, read by the facts tool with their reader) to the array RECORDS, each
# "<mode>:<text>" as expect_log takes it, with the values filled in: launcher, platform, browser
# and width given as name=value (the width 1024 unless given), and the places searched from the
# array SEARCHED.
narration_records() { # <section...> -- <name=value...>
    local place records
    for place in "${SEARCHED[@]}"; do
        set -- "$@" searched="$place"
    done
    "$FACTS_TOOL" narration "$@" >"$WORKDIR/narration" ||
        fail "the facts tool could not read the narration of: $*"
    # One record a NUL-terminated string: a record may hold line breaks.
    mapfile -d '' -t records <"$WORKDIR/narration"
    RECORDS+=("${records[@]}")
}

# A start that found the configuration write_configuration wrote for `browser`: its narration in
# the log, and the configuration left as it was before the start ($WORKDIR/ini.before).
expect_configured_start() {
    local launcher=$1 browser=$2
    RECORDS=()
    narration_records opening configured -- launcher="$launcher" platform=-1 browser="$browser"
    expect_log "$launcher/orvanemenu.log" "${RECORDS[@]}"
    cmp -s "$WORKDIR/ini.before" "$launcher/orvanemenu.ini" || fail "reading changed the configuration"
}

# The superuser ignores folder permissions, so a test that needs them to hold runs the program as
# an unprivileged user: as root that is nobody, anyone else runs it as themselves. Sets PLAYER,
# and PLAYER_HOME, a home folder in the work folder that PLAYER owns, for as_player.
prepare_player() {
    PLAYER=$(id -un)
    if [[ $(id -u) -eq 0 ]]; then
        command -v setpriv >/dev/null || skip "setpriv is needed to run as an unprivileged user"
        id nobody >/dev/null 2>&1 || skip "there is no user nobody"
        PLAYER=nobody
    fi
    chmod 0755 "$WORKDIR"
    PLAYER_HOME="$WORKDIR/home"
    mkdir -m 0700 "$PLAYER_HOME"
    chown "$PLAYER:$(id -gn "$PLAYER")" "$PLAYER_HOME"
}

# Runs a command as PLAYER (prepare_player), with PLAYER_HOME as its home and runtime folder.
as_player() {
    run_as_user "$PLAYER" "$PLAYER_HOME" "$@"
}
