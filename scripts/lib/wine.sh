# shellcheck shell=bash source-path=SCRIPTDIR
# Shared by the scripts that run the Windows build under Wine (the test suites and the release's
# end-to-end run): finding Wine's programs, the environment every Wine run here has, and a fresh
# prefix booted and dressed as Windows is dressed. Sourced, not run: sourcing only defines
# functions; a script calls find_wine, use_wine_prefix and boot_wine_prefix.

# shellcheck source=common.sh
source "${BASH_SOURCE[0]%/*}/common.sh"

# Sets `wine`, the command that starts Wine's 64-bit loader, and `wineserver`, or returns 1 when
# Wine is not installed. Debian keeps the 64-bit programs in /usr/lib/wine; its /usr/bin/wineserver
# wrapper adds -p0, which would let the server quit between the programs a script starts.
#
# `wine` is an array: the loader under setarch -R, so that its address space is laid out without
# randomisation (Wine's own processes inherit that). Every Windows process has its shared user
# data page at 0x7ffe0000, which Wine maps at that fixed address early in each start. Upstream's
# preloader reserves such addresses before anything else is mapped; Debian ships Wine without it,
# and then the loader's heap, placed at random in the gigabyte above the loader (0x7d000000), now
# and then covers that page: the start ends at once with status 1, and its one error line is
# silenced by WINEDEBUG=-all. Measured here, in 33000 starts of a small program, 15 at a time: 6
# such failures at random, none in 15000 with setarch -R.
find_wine() {
    local candidate loader=""
    wine=() wineserver=""
    for candidate in /usr/lib/wine/wine64 "$(command -v wine64 || true)" "$(command -v wine || true)"; do
        [[ -n "$candidate" && -x "$candidate" ]] && { loader=$candidate; break; }
    done
    for candidate in /usr/lib/wine/wineserver64 "$(command -v wineserver || true)"; do
        [[ -n "$candidate" && -x "$candidate" ]] && { wineserver=$candidate; break; }
    done
    [[ -n "$loader" && -n "$wineserver" ]] || return 1
    wine=(setarch -R "$loader")
}

# The environment of every Wine run: the prefix, quiet, with no Mono or Gecko installer prompts,
# and no menu builder, which would mirror Start-menu shortcuts into the home folder's desktop menus:
# a run keeps to its prefix.
# Wine turns Windows file names into Unix ones through the locale: without a UTF-8 one (a fresh
# container sets none) a name with a non-ASCII letter cannot be created.
use_wine_prefix() { # <prefix>
    export WINEPREFIX=$1
    export LC_ALL=C.UTF-8
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
}

# Boots the prefix (use_wine_prefix) with a persistent server, which keeps Wine's services alive
# for the whole run instead of restarting them per program, and stops on exit or at
# stop_wine_server. Wine's services inherit every open descriptor of whoever starts them; started
# here with all output on /dev/null they cannot hold a caller's pipes open. A wrapper given (such
# as as_player) runs Wine's programs. Returns wineboot's status when that fails. The faces are
# for the caller to add (add_windows_faces) once the prefix is booted.
# shellcheck disable=SC2120 # the wrapper is optional
boot_wine_prefix() { # [wrapper...]
    WINE_WRAPPER=("$@")
    if [[ -z "${WINE_STOP_REGISTERED:-}" ]]; then
        on_exit stop_wine_server
        WINE_STOP_REGISTERED=yes
    fi
    WINE_SERVER_UP=yes
    # A server left running for this prefix refuses a second one; it serves as well.
    "${WINE_WRAPPER[@]}" timeout 60 "$wineserver" -p >/dev/null 2>&1 </dev/null || true
    "${WINE_WRAPPER[@]}" timeout 300 "${wine[@]}" wineboot -i >/dev/null 2>&1 </dev/null
}

stop_wine_server() {
    [[ -n "${WINE_SERVER_UP:-}" ]] || return 0
    "${WINE_WRAPPER[@]}" timeout 60 "$wineserver" -k >/dev/null 2>&1 || true
    WINE_SERVER_UP=""
}

# Windows keeps its faces, the dialog face Tahoma among them, in C:\Windows\Fonts. Debian's Wine
# ships its own Tahoma and the other faces (fonts-wine) but does not load them, so a prefix gets
# them where Windows has its own; without them Qt falls back to whatever the machine has.
# Returns 1 when Wine's faces are not installed.
add_windows_faces() { # <prefix>
    local faces=(/usr/share/wine/fonts/*.ttf)
    [[ -f "${faces[0]}" ]] || return 1
    mkdir -p "$1/drive_c/windows/Fonts"
    cp "${faces[@]}" "$1/drive_c/windows/Fonts/"
}
