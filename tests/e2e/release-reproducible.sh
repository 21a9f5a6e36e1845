#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The downloads as anyone can check them: the SHA256SUMS beside the release archive checks it with
# sha256sum; its entries are in name order and owned by root; a second clone of the commit, made
# after the first build so that every file in it is newer, makes the same bytes with
# scripts/release.sh in another build folder and under another umask, and the same Windows zip and
# setup program with scripts/release-windows.sh where Qt for Windows is on this machine; and
# nothing in them names the folders they were built in or from.
# Usage: release-reproducible.sh <archive> <second build folder> <Windows zip>
#        <second Windows build folder>
set -euo pipefail
# shellcheck source=../../scripts/lib/e2e.sh
source "$(dirname "$0")/../../scripts/lib/e2e.sh"
archive=$1 again=$2 windows_zip=$3 windows_again=$4
top=$(cd "$(dirname "$0")/../.." && pwd)
first=$(dirname "$archive")
name=$(basename "$archive")
make_workdir

(cd "$first" && sha256sum -c SHA256SUMS) >"$WORKDIR/sums.out" 2>&1 ||
    fail "sha256sum -c SHA256SUMS fails beside the archive: $(cat "$WORKDIR/sums.out")"
grep -qx "$name: OK" "$WORKDIR/sums.out" || fail "SHA256SUMS does not list $name: $(cat "$WORKDIR/sums.out")"

# What a rebuild on this machine cannot vary: the order of the entries (a folder's order is its
# file system's) and their owner (the builder's).
tar -tJf "$archive" >"$WORKDIR/entries"
LC_ALL=C sort -c "$WORKDIR/entries" 2>"$WORKDIR/order" || fail "the entries are not in name order: $(cat "$WORKDIR/order")"
owners=$(tar -tvJf "$archive" | awk '{ print $2 }' | sort -u)
[[ "$owners" == root/root ]] || fail "the entries are owned by $owners, expected root/root alone"

# The Windows downloads are compared where this machine can make them; then the first ones are
# those the same test run made from this work tree.
windows=$(dirname "$windows_zip")
windows_zip=$(basename "$windows_zip")
windows_setup=${windows_zip%.zip}-setup.exe
if windows_why=$("$top/scripts/build-qt-windows.sh" --prefix 2>&1 >/dev/null); then
    for download in "$windows_zip" "$windows_setup"; do
        [[ -f "$windows/$download" ]] ||
            fail "Qt for Windows is here, but $windows holds no $download (windows_release makes it)"
    done
else
    windows_zip=""
fi

# The second clone, of the commit the first build was made from, with what the work tree holds
# beyond it (changed, new and deleted files) laid over it: the same sources, checked out later.
# release.sh takes its time from the commit, which the clone has too.
sleep 1
clone="$WORKDIR/clone"
git clone -q --no-hardlinks "$top" "$clone"
git -C "$clone" checkout -q --detach "$(git -C "$top" rev-parse HEAD)"
(cd "$top" && git ls-files -z --modified --others --exclude-standard) |
    while IFS= read -r -d '' path; do
        if [[ -e "$top/$path" ]]; then
            mkdir -p "$(dirname "$clone/$path")"
            cp "$top/$path" "$clone/$path"
        else
            rm -f "$clone/$path"
        fi
    done
[[ "$clone/resources/banner.png" -nt "$archive" ]] ||
    fail "the clone's files are not newer than the first archive: the rebuild would show nothing"

note "making the archive again from a second clone, in $again"
rm -rf "$again"
(umask 077 && "$clone/scripts/release.sh" "$again") >"$WORKDIR/release.out" 2>&1 || {
    cat "$WORKDIR/release.out" >&2
    fail "scripts/release.sh failed in the second clone"
}
cmp "$archive" "$again/$name" || fail "the second archive differs from the first"
cmp "$first/SHA256SUMS" "$again/SHA256SUMS" || fail "the second SHA256SUMS differs from the first"
note "the two archives are identical: $(cut -d ' ' -f 1 "$first/SHA256SUMS")"

tar -xJf "$archive" -C "$WORKDIR"
unpacked=("$WORKDIR/${name%.tar.xz}")

if [[ -n "$windows_zip" ]]; then
    note "making the Windows zip and setup program again from the second clone, in $windows_again"
    rm -rf "$windows_again"
    (umask 077 && "$clone/scripts/release-windows.sh" "$windows_again") >"$WORKDIR/windows.out" 2>&1 || {
        cat "$WORKDIR/windows.out" >&2
        fail "scripts/release-windows.sh failed in the second clone"
    }
    for download in "$windows_zip" "$windows_setup" SHA256SUMS; do
        cmp "$windows/$download" "$windows_again/$download" ||
            fail "the second $download differs from the first"
    done
    note "the two zips and the two setup programs are identical:" \
        "$(cut -d ' ' -f 1 "$windows/SHA256SUMS" | tr '\n' ' ')"
    mkdir "$WORKDIR/windows"
    (cd "$WORKDIR/windows" && cmake -E tar xf "$windows/$windows_zip")
    unpacked+=("$WORKDIR/windows")
else
    note "no Windows downloads compared: no Qt for Windows on this machine ($windows_why)"
fi

for path in "$top" "$first" "$again" "$clone" "$windows" "$windows_again"; do
    if grep -rlaF "$path" "${unpacked[@]}" >"$WORKDIR/named"; then
        fail "these files name $path: $(cat "$WORKDIR/named")"
    fi
done
note "done"
