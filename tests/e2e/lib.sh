# Shared by the end-to-end scripts, on top of the display helpers: launcher folders, the stand-in
# browser, and the checks of window placement and of the start-up log. Sourced, not run.

# shellcheck source=../../scripts/display.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/display.sh"

# A launcher folder as the install lays it out: the program and the sample volume beside it.
make_launcher_folder() {
    local folder=$1 program=$2 volume=$3
    mkdir -p "$folder"
    cp "$program" "$folder/orvanemenu"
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

# The stand-in browser, copied where the test wants it and made executable.
install_recorder() {
    cp "$(dirname "${BASH_SOURCE[0]}")/record-browser.sh" "$1"
    chmod 0755 "$1"
}

# A first run's launcher folder and stand-in browser in the test's temporary folder: sets
# `launcher` and `browser`, and has the browser record its starts in $ORVANE_E2E_RECORD.
prepare_first_run() {
    require_first_run
    launcher="$E2E_TEMP/launcher folder"
    browser="$E2E_TEMP/stand-in browser"
    make_launcher_folder "$launcher" "$1" "$2"
    install_recorder "$browser"
    export ORVANE_E2E_RECORD="$E2E_TEMP/browser record"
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

# A start that found the configuration write_configuration wrote for `browser`: its narration in
# the log, and the configuration left as it was before the start ($E2E_TEMP/ini.before).
expect_configured_start() {
    local launcher=$1 browser=$2
    opening_records "$launcher"
    RECORDS+=("0:Initialization file located." "0:Platform index: -1" "0:Browser path: $browser"
        "0:Screen width: 1024" "0:Starting Game Launcher...")
    expect_log "$launcher/orvanemenu.log" "${RECORDS[@]}"
    cmp -s "$E2E_TEMP/ini.before" "$launcher/orvanemenu.ini" || fail "reading changed the configuration"
}
