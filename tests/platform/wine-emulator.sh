#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The command CTest runs the cross-built suites through (the toolchain's emulator, given as the
# arguments) is the one every Wine run of the scripts uses (find_wine in scripts/lib/wine.sh):
# setarch -R before Wine's 64-bit loader, so that no start fails on an address layout left to
# chance. A suite passes under plain Wine nearly every time, so only the line itself shows a
# fault there.
# Usage: wine-emulator.sh <emulator command...>
set -euo pipefail
# shellcheck source=../../scripts/lib/wine.sh
source "$(dirname "$0")/../../scripts/lib/wine.sh"
find_wine || { echo "FAIL: Wine is not installed" >&2; exit 1; }
# Programs by their real paths: /bin is /usr/bin on a merged system.
real_words() { # <word...>
    local word
    for word in "$@"; do
        [[ "$word" == */* || ! "$word" =~ ^[a-z] ]] || word=$(command -v "$word" || echo "$word")
        [[ ! -f "$word" ]] || word=$(readlink -f "$word")
        printf '%s\n' "$word"
    done
}
if [[ "$(real_words "$@")" != "$(real_words "${wine[@]}")" ]]; then
    echo "FAIL: CTest runs the suites through \"$*\", expected \"${wine[*]}\"" >&2
    exit 1
fi
echo "CTest runs the suites through $*"
