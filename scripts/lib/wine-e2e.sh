# shellcheck shell=bash source-path=SCRIPTDIR
# Shared by the Windows release's runs under Wine (the unpacked zip and the installed setup), on
# top of e2e.sh and wine.sh: a fresh prefix owned by the player, the recording stand-in
# browser, the checks of what a desktop learns of a window and of the Windows narration, and a
# first run through the wizard up to a click that starts the browser. Sourced, not run. A script
# sets `launcher` (the launcher folder on the Unix side) and `launcher_win` (the same as Windows
# names it) before the checks and the first run.

# shellcheck source=e2e.sh
source "${BASH_SOURCE[0]%/*}/e2e.sh"
# shellcheck source=wine.sh
source "${BASH_SOURCE[0]%/*}/wine.sh"

# Wine ignores Windows access rights; a folder is read-only to it only through Unix permissions,
# which the superuser ignores. As root everything under Wine therefore runs as an unprivileged
# user, who owns the prefix (Wine insists on that). Boots a fresh prefix on a private display,
# with Wine's faces where Windows keeps its own; sets `drive_c` and `owner`.
start_player_prefix() {
    find_wine || skip "Wine is not installed (scripts/deps.sh windows)"
    prepare_player
    owner=$PLAYER
    use_wine_prefix "$WORKDIR/prefix"
    mkdir "$WINEPREFIX"
    chown "$owner" "$WINEPREFIX"
    start_display
    note "making a fresh Wine prefix"
    boot_wine_prefix as_player || fail "wineboot failed"
    add_windows_faces "$WINEPREFIX" || skip "Wine's faces are not installed (scripts/deps.sh windows)"
    chown -R "$owner" "$WINEPREFIX/drive_c/windows/Fonts"
    drive_c="$WINEPREFIX/drive_c"
    note "prefix ready"
}

# The recording stand-in browser in C:\Program Files: sets `browser_win` and `record`, where each
# start leaves its record.
install_stand_in_browser() { # <recorder.exe>
    local folder="$drive_c/Program Files/Stand-in Browser"
    browser_win='C:\Program Files\Stand-in Browser\browser.exe'
    mkdir -p "$folder"
    cp "$1" "$folder/browser.exe"
    chown -R "$owner" "$folder"
    export ORVANE_RECORD_FILE='C:\browser-record'
    record="$drive_c/browser-record"
}

# The screen once `window` has been painted, into the screenshot folder `shots` (when set) as
# `name`.png.
shot() { # <window> <name>
    [[ -n "${shots:-}" ]] || return 0
    mkdir -p "$shots"
    wait_window_steady "$1" "the window pictured as $2"
    import -window root "$shots/$2.png"
}

# A window's size: for a window Wine hands to the window manager, as here without one, the X11
# window is the inside (client) area.
expect_size() {
    local id=$1 what=$2 width=$3 height=$4 size
    size=$(window_geometry "$id" | cut -d' ' -f3,4)
    [[ "$size" == "$width $height" ]] || fail "$what is $size pixels, expected $width $height"
}

# What a desktop learns of a window from Wine: the product icon (_NET_WM_ICON, made from the
# window's icon) and whether it stays out of the task bar.
expect_desktop_hints() { # <window> <what> <in task bar: yes|no>
    local id=$1 what=$2 listed=$3 state
    xprop -id "$id" _NET_WM_ICON | grep -q 'Icon (' || fail "$what carries no icon"
    state=$(xprop -id "$id" _NET_WM_STATE)
    if [[ "$state" == *_NET_WM_STATE_SKIP_TASKBAR* ]]; then
        [[ "$listed" == no ]] || fail "$what is kept out of the task bar"
    else
        [[ "$listed" == yes ]] || fail "$what is shown in the task bar"
    fi
}

# The narration's opening and then its `section` (narration_records) on Windows: its paths are
# Windows paths, and the last two places searched are in the folders Wine's GetWindowsDirectoryA
# and GetSystemDirectoryA name.
# shellcheck disable=SC2154 # launcher and launcher_win are the script's
expect_windows_log() { # <section> -- <name=value...>
    RECORDS=()
    narration_records opening "$@" launcher="$launcher_win"
    expect_log "$launcher/orvanemenu.log" "${RECORDS[@]}"
}

# A first run started by the command given, as a player would: the console, the wizard driven by
# mouse with the stand-in browser's path typed, the configuration and narration checked, the
# menu, and a click on volume 1 that starts the browser once, maximised, with the sample volume's
# start page, and ends the program with status 0 after its countdown. The command's own status
# is the program's (a `start /wait` passes it on).
first_run_to_browser() { # <command...>
    note "first run"
    start_program "$@"
    console=$(wait_window "$VERSION_CAPTION" 60)
    note "console window up"
    # The console stays out of the task bar, as a tool window, which Wine keeps from the window
    # manager and frames itself: its frame and caption add 6 x 22 pixels to the size inside.
    expect_size "$console" "the console window" $((CONSOLE_SIZE[0] + 6)) $((CONSOLE_SIZE[1] + 22))
    expect_desktop_hints "$console" "the console window" no
    shot "$console" console

    wizard=$(wait_window "$INSTALLER_CAPTION" 60)
    note "wizard up"
    expect_size "$wizard" "the wizard" "${WIZARD_SIZE[@]}"
    [[ ! -e "$launcher/orvanemenu.ini" ]] || fail "a configuration exists before the wizard ran"
    # Wine hands the wizard and the menu to the window manager: their X11 windows are their
    # inside areas, where the named points are.
    wizard_by_mouse "$wizard" "$browser_win" shoot_wizard_step

    menu=$(wait_window "$VERSION_CAPTION" 30 "${MENU_SIZE[0]}")
    note "menu up"
    expect_size "$menu" "the menu" "${MENU_SIZE[@]}"
    expect_desktop_hints "$menu" "the menu" yes
    # The console goes once the menu shows; Wine may take a moment to unmap it and paint the menu.
    local tries
    for ((tries = 0; tries < 50; ++tries)); do
        [[ "$(visible_windows "^$(regex_quote "$VERSION_CAPTION")\$")" == "$menu" ]] && break
        sleep 0.1
    done
    [[ "$(visible_windows "^$(regex_quote "$VERSION_CAPTION")\$")" == "$menu" ]] ||
        fail "the console stayed open beside the menu"
    wait_window_steady "$menu" "the menu"
    shot "$menu" menu

    # Wine reports an NT-family release after 5.x, which the classification maps to index 0.
    expect_configuration "$launcher/orvanemenu.ini" "$browser_win" 0
    local above=${launcher_win%\\*}
    SEARCHED=("$launcher_win\\data\\orvanemenu.ini" "$launcher_win\\orvanemenu.ini"
        "$above\\data\\orvanemenu.ini" 'C:\windows\orvanemenu.ini'
        'C:\windows\system32\orvanemenu.ini')
    expect_windows_log first-run -- platform=0 browser="$browser_win"
    note "configuration and log checked"

    [[ ! -e "$record" ]] || fail "the browser was started before any click"
    click_at "$menu" "${MENU_COVER_1[@]}"
    local clicked_ms ended_ms
    clicked_ms=$(($(date +%s%N) / 1000000))
    wait_program_exit 30
    ended_ms=$(($(date +%s%N) / 1000000))
    note "program ended with status $PROGRAM_STATUS, $((ended_ms - clicked_ms)) ms after the click"
    [[ "$PROGRAM_STATUS" == 0 ]] || fail "exit status $PROGRAM_STATUS after the launch, expected 0"
    ((ended_ms - clicked_ms >= 2500)) ||
        fail "the program ended $((ended_ms - clicked_ms)) ms after the click, before its countdown"
    # Started without waiting: give it a moment to write its record.
    for ((tries = 0; tries < 50; ++tries)); do
        [[ -e "$record" ]] && break
        sleep 0.1
    done
    [[ -e "$record" ]] || fail "the stand-in browser was not started"
    # The recorder's fields, each ending in NUL: argument count, arguments, command line, the
    # STARTUPINFO flags and show command. The page's URL names the drive as C| and keeps the
    # path's backslashes, with its spaces encoded.
    local fields url expected
    mapfile -d '' fields <"$record"
    url="file:///C|${launcher_win#C:}\\ambertides\\start.html"
    url=${url// /%20}
    expected=(1 "$url" "\"$browser_win\" $url" 1 3)
    [[ "${fields[*]}" == "${expected[*]}" && ${#fields[@]} == 5 ]] ||
        fail "the browser was started as \"${fields[*]}\", expected \"${expected[*]}\""
    note "browser started with $url, maximised"
}

# Each wizard step as it shows.
shoot_wizard_step() { # <step>
    shot "$wizard" "wizard-$1"
}
