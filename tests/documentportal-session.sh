#!/usr/bin/env bash
# Runs the document portal's suite on a desktop session of its own: a private session bus, which
# starts the real portal (and its permission store) on demand, with its files under a scratch home
# and runtime folder, and its FUSE mount in a mount namespace of the suite's, so that nothing on the
# machine sees it or keeps it. Exits 77 (skipped) where the machine has no portal or FUSE.
# Usage: documentportal-session.sh SUITE [GoogleTest arguments...]
set -euo pipefail
suite=$1
shift

skip() {
    echo "skipped: $*"
    exit 77
}
[[ -x /usr/libexec/xdg-document-portal ]] || skip "no document portal (xdg-desktop-portal)"
command -v dbus-run-session >/dev/null || skip "no dbus-run-session"
[[ -c /dev/fuse && -r /dev/fuse && -w /dev/fuse ]] || skip "no FUSE device"
command -v fusermount3 >/dev/null || skip "no fusermount3 (fuse3)"
# A mount namespace of its own: as root directly, otherwise inside a user namespace.
namespace=(unshare --mount --propagation private)
[[ $(id -u) -eq 0 ]] || namespace=(unshare --map-root-user --mount --propagation private)
"${namespace[@]}" true 2>/dev/null || skip "no private mount namespace here"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 0700 "$scratch/runtime" "$scratch/home"
export HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/runtime XDG_DATA_HOME=$scratch/home/data
unset DBUS_SESSION_BUS_ADDRESS
# The portal ends with the session; its mount goes with the namespace.
"${namespace[@]}" dbus-run-session -- "$suite" "$@"
