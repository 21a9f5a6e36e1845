#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The release archive as players can check it: the SHA256SUMS beside it checks it with sha256sum;
# its entries are in name order and owned by root; scripts/release.sh run again from the same
# commit, later, in another build folder and under another umask, makes the same bytes; and
# nothing in the folder names the folders it was built in or from.
# Usage: release-reproducible.sh <archive> <second build folder>
set -euo pipefail
# shellcheck source=../../scripts/lib/e2e.sh
source "$(dirname "$0")/../../scripts/lib/e2e.sh"
archive=$1 again=$2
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

note "making the archive again in $again"
rm -rf "$again"
# At least a second later than any file of the first build.
sleep 1
(umask 077 && "$top/scripts/release.sh" "$again") >"$WORKDIR/release.out" 2>&1 || {
    cat "$WORKDIR/release.out" >&2
    fail "scripts/release.sh failed the second time"
}
cmp "$archive" "$again/$name" || fail "the second archive differs from the first"
cmp "$first/SHA256SUMS" "$again/SHA256SUMS" || fail "the second SHA256SUMS differs from the first"
note "the two archives are identical: $(cut -d ' ' -f 1 "$first/SHA256SUMS")"

tar -xJf "$archive" -C "$WORKDIR"
for path in "$top" "$first" "$again"; do
    if grep -rlaF "$path" "$WORKDIR/${name%.tar.xz}" >"$WORKDIR/named"; then
        fail "these files name $path: $(cat "$WORKDIR/named")"
    fi
done
note "done"
