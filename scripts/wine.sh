# shellcheck shell=bash
# Shared by the scripts that run the Windows build under Wine (the test suites and the release's
# end-to-end run): finding Wine's programs and dressing a fresh prefix as Windows is dressed.
# Sourced, not run.

# Sets `wine` and `wineserver`, or returns 1 when Wine is not installed. Debian keeps the 64-bit
# programs in /usr/lib/wine; its /usr/bin/wineserver wrapper adds -p0, which would let the server
# quit between the programs a script starts.
find_wine() {
    local candidate
    wine="" wineserver=""
    for candidate in /usr/lib/wine/wine64 "$(command -v wine64 || true)" "$(command -v wine || true)"; do
        [[ -n "$candidate" && -x "$candidate" ]] && { wine=$candidate; break; }
    done
    for candidate in /usr/lib/wine/wineserver64 "$(command -v wineserver || true)"; do
        [[ -n "$candidate" && -x "$candidate" ]] && { wineserver=$candidate; break; }
    done
    [[ -n "$wine" && -n "$wineserver" ]]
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
