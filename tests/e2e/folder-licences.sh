#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The Linux folder's gathering step (cmake/gather-linux-folder.cmake) on a small folder of its own:
# a program needing two libraries of two Debian packages with copyright files gets the libraries
# in lib/ and each package's own licence text in licenses/, named for it; a library no package
# owns, or whose package has no copyright file, stops the gathering, naming the library.
# Usage: folder-licences.sh
set -euo pipefail
# shellcheck source=../../scripts/lib/e2e.sh
source "$(dirname "$0")/../../scripts/lib/e2e.sh"
top=$(cd "$(dirname "$0")/../.." && pwd)
require_tools cc patchelf dpkg-query
make_workdir

# Libraries of two packages that have their copyright files, needed by every program below: Qt's
# own. Their texts differ, so that one text under both names shows.
packaged=(/usr/lib/x86_64-linux-gnu/libdouble-conversion.so.3 /usr/lib/x86_64-linux-gnu/libpcre2-16.so.0)
packages=()
for library in "${packaged[@]}"; do
    [[ -f "$library" ]] || fail "$library is missing (scripts/deps.sh run)"
    packages+=("$(dpkg-query -S "$(readlink -f "$library")" | sed 's/[:,].*//')")
done
! cmp -s "/usr/share/doc/${packages[0]}/copyright" "/usr/share/doc/${packages[1]}/copyright" ||
    fail "${packages[*]} have the same copyright file: the check below cannot tell them apart"
# A library of no package, beside the program that needs it.
mkdir "$WORKDIR/stray"
echo 'int orvane_stray(void) { return 0; }' >"$WORKDIR/stray.c"
cc -shared -fPIC -Wl,-soname,libstray.so.1 -o "$WORKDIR/stray/libstray.so.1" "$WORKDIR/stray.c"
echo 'int main(void) { return 0; }' >"$WORKDIR/main.c"
# A shim in front of dpkg-query that names a package without a copyright file.
mkdir "$WORKDIR/shim"
# shellcheck disable=SC2016 # $2 is the shim's own argument
printf '#!/bin/sh\necho "orvane-no-such-package0:amd64: $2"\n' >"$WORKDIR/shim/dpkg-query"
chmod +x "$WORKDIR/shim/dpkg-query"

baseline=$(sed -e '/^#/d' -e '/^[[:space:]]*$/d' -e 's/[[:space:]].*//' -e 's/[.]/[.]/g' \
    -e 's/+/[+]/g' -e 's/.*/^&$/' "$top/cmake/linux-baseline.txt" | paste -sd ';')

# One case a line: the program's extra libraries, the PATH to find dpkg-query on, and what the
# gathering must report ("" when it must pass).
cases=(
    "|$PATH|"
    "$WORKDIR/stray/libstray.so.1|$PATH|lib/libstray.so.1 ($WORKDIR/stray/libstray.so.1): no Debian package owns it"
    "|$WORKDIR/shim:$PATH|lib/libdouble-conversion.so.3: its package orvane-no-such-package0 has no"
)
for case in "${cases[@]}"; do
    IFS='|' read -r extra path report <<<"$case"
    folder="$WORKDIR/folder"
    rm -rf "$folder"
    mkdir -p "$folder"
    # shellcheck disable=SC2086 # the extra libraries are one word or none
    cc -o "$folder/orvanemenu" "$WORKDIR/main.c" -Wl,--no-as-needed "${packaged[@]}" $extra \
        -Wl,-rpath,"$WORKDIR/stray"
    if PATH=$path cmake -DORVANE_FOLDER="$folder" -DORVANE_PLUGINS= -DORVANE_BASELINE="$baseline" \
        -DORVANE_PATCHELF="$(command -v patchelf)" -P "$top/cmake/gather-linux-folder.cmake" \
        >"$WORKDIR/gather.out" 2>&1; then
        [[ -z "$report" ]] || fail "the gathering passed with ${extra:-a package without its copyright file}: $(cat "$WORKDIR/gather.out")"
        for library in "${packaged[@]}"; do
            [[ -f "$folder/lib/${library##*/}" ]] || fail "lib/${library##*/} was not gathered"
        done
        texts=$(find "$folder/licenses" -mindepth 1 -printf '%f\n' | LC_ALL=C sort)
        [[ "$texts" == "$(printf '%s.txt\n' "${packages[@]}" | LC_ALL=C sort)" ]] ||
            fail "licenses/ holds $(paste -sd ' ' <<<"$texts"), expected one text for each of ${packages[*]}"
        for package in "${packages[@]}"; do
            cmp -s "/usr/share/doc/$package/copyright" "$folder/licenses/$package.txt" ||
                fail "licenses/$package.txt is not the copyright file of $package"
        done
        note "gathered with their licences"
    else
        [[ -n "$report" ]] || fail "the gathering failed: $(cat "$WORKDIR/gather.out")"
        tr -s ' \n' ' ' <"$WORKDIR/gather.out" | grep -qF "$report" ||
            fail "the gathering did not report \"$report\": $(cat "$WORKDIR/gather.out")"
        note "refused: $report"
    fi
done
note "done"
