#!/usr/bin/env bash
# Runs a command in a fresh, minimal Debian container, as a new user of a clone would: as root,
# with no locale and no display, in a clone of this repository's committed HEAD at
# /root/orvane-launcher. The container is a chroot made from a cached debootstrap base (minbase,
# from the mirrors this machine's own apt sources name) and thrown away afterwards.
#
#   scripts/container.sh [--bind HOST_DIR:CONTAINER_DIR]... [--display] RELEASE COMMAND [ARG]...
#
#   RELEASE    bookworm (Debian 12) or trixie (Debian 13)
#   COMMAND    a bash command line, run from the top of the clone
#   ARG        given to COMMAND as $1, $2, ...: values such as paths stay out of the command line
#   --bind     makes a folder of this machine visible in the container (created there if missing)
#   --display  passes this machine's X display ($DISPLAY, a local socket) into the container
#
# The exit status is the command's. Needs root: debootstrap, chroot and mount do. The bases are
# kept in $ORVANE_CONTAINER_CACHE (default /var/cache/orvane-containers), one per release, with the
# packages runs downloaded; delete a base to have it made again.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
readonly RELEASES="bookworm trixie"

usage() {
    echo "usage: $0 [--bind HOST_DIR:CONTAINER_DIR]... [--display] RELEASE COMMAND [ARG]..." >&2
    echo "       RELEASE is one of: $RELEASES" >&2
    exit 2
}

binds=()
display=""
while (($#)); do
    case "$1" in
    --bind)
        (($# >= 2)) && [[ "$2" == ?*:/?* ]] || usage
        binds+=("$2")
        shift 2
        ;;
    --display) display=yes && shift ;;
    --) shift && break ;;
    -*) usage ;;
    *) break ;;
    esac
done
(($# >= 2)) || usage
release=$1 command=$2
shift 2
arguments=("$@")
[[ " $RELEASES " == *" $release "* ]] || {
    echo "$0: unknown release \"$release\"" >&2
    usage
}
if [[ $(id -u) -ne 0 ]]; then
    echo "$0: making and entering a container needs root (debootstrap, chroot, mount):" >&2
    echo "    sudo $0 $*" >&2
    exit 1
fi
if [[ -n "$display" && "${DISPLAY:-}" != :* ]]; then
    echo "$0: --display needs a local X display in DISPLAY (it is \"${DISPLAY:-}\")" >&2
    exit 2
fi
command -v debootstrap >/dev/null || "$top/scripts/deps.sh" run debootstrap

cache=${ORVANE_CONTAINER_CACHE:-/var/cache/orvane-containers}
base="$cache/$release"
debs="$cache/$release-debs"

# The first URI of this machine's apt sources that is not the security archive is the mirror;
# the security archive's URI comes from them too, when they name one.
apt_uris() {
    {
        cat /etc/apt/sources.list.d/*.sources 2>/dev/null | sed -n 's/^URIs:[[:space:]]*//p' | tr ' ' '\n'
        cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
            sed -n 's/^deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]\+\).*/\2/p'
    } | sed '/^$/d'
}
mirror=$(apt_uris | grep -v -- '-security' | head -n 1 || true)
security=$(apt_uris | grep -- '-security' | head -n 1 || true)
mirror=${mirror:-http://deb.debian.org/debian}
security=${security:-http://deb.debian.org/debian-security}

# The base: made once, in a folder of its own, and only marked complete when debootstrap and the
# apt sources both succeeded, so that an interrupted run never leaves a half-made base in use.
# Runs side by side (two container tests under CTest) take turns: the second waits for the first
# to finish the base instead of removing the folder the first is filling.
mkdir -p "$cache"
exec {base_lock}>"$cache/$release.lock"
flock "$base_lock"
if [[ ! -f "$base/.complete" ]]; then
    echo "container: making the $release base from $mirror (once; kept in $base)"
    rm -rf --one-file-system "$base" "$base.partial"
    if ! debootstrap --variant=minbase --include=ca-certificates "$release" "$base.partial" \
        "$mirror" >"$cache/$release.debootstrap.log" 2>&1; then
        tail -n 20 "$cache/$release.debootstrap.log" >&2
        rm -rf --one-file-system "$base.partial"
        echo "container: debootstrap of $release failed" >&2
        exit 1
    fi
    rm -f "$base.partial/etc/apt/sources.list"
    cat >"$base.partial/etc/apt/sources.list.d/debian.sources" <<EOF
Types: deb
URIs: $mirror
Suites: $release $release-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: $security
Suites: $release-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    touch "$base.partial/.complete"
    mv "$base.partial" "$base"
fi
exec {base_lock}>&-
mkdir -p "$debs"

work=$(mktemp -d "$cache/run.XXXXXX")
root="$work/root"

# Everything mounted under the container, innermost last, so it can be undone in reverse.
mounted=()
mount_in() {
    local target="$root$1"
    shift
    mkdir -p "$target"
    mount "$@" "$target"
    mounted+=("$target")
}

# Undoes the container on every exit, a failed or interrupted one too: ends what still runs in
# it (a daemon a test left behind keeps its mounts busy), unmounts, and removes the copy only
# once nothing is mounted under it, so that removing it can never reach into /dev or /sys.
teardown() {
    local status=$? pid i
    trap - EXIT INT TERM
    for pid in $(ls /proc | grep '^[0-9]\+$'); do
        [[ "$(readlink "/proc/$pid/root" 2>/dev/null)" == "$root" ]] && kill -KILL "$pid" 2>/dev/null
    done
    for ((i = ${#mounted[@]} - 1; i >= 0; --i)); do
        umount -R "${mounted[i]}" 2>/dev/null || umount -R -l "${mounted[i]}" 2>/dev/null || true
    done
    # Packages this run downloaded, kept for the next (runs side by side may add the same).
    cp -ln "$root"/var/cache/apt/archives/*.deb "$debs/" 2>/dev/null || true
    if grep -qF " $work/" /proc/self/mountinfo; then
        echo "container: $work is still mounted; left in place" >&2
    else
        rm -rf --one-file-system "$work"
    fi
    exit "$status"
}
trap teardown EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

echo "container: a fresh $release"
cp -a "$base" "$root"
rm -f "$root/.complete"
# Packages downloaded by earlier runs, as links: apt-get finds them instead of fetching them again.
cp -l "$debs"/*.deb "$root/var/cache/apt/archives/" 2>/dev/null || true
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
git clone -q --no-hardlinks "$top" "$root/root/orvane-launcher"
git -C "$root/root/orvane-launcher" checkout -q --detach "$(git -C "$top" rev-parse HEAD)"

# The root a mount point of its own, as it is on a machine: tools that change mount propagation
# (unshare --propagation private, which the desktop suite uses for a private X socket folder)
# need one. Private, so nothing mounted inside reaches the machine's own mounts.
mount --bind "$root" "$root"
mounted+=("$root")
mount --make-private "$root"
mount_in /proc -t proc proc
mount_in /sys --rbind /sys
mount --make-rslave "$root/sys"
mount_in /dev --rbind /dev
mount --make-rslave "$root/dev"
for bind in "${binds[@]+"${binds[@]}"}"; do
    mount_in "${bind#*:}" --bind "${bind%%:*}"
done
# ORVANE_CONTAINER names the release, for tests that cannot run inside a container.
environment=(HOME=/root TERM="${TERM:-dumb}" PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
    ORVANE_CONTAINER="$release")
if [[ -n "$display" ]]; then
    mount_in /tmp/.X11-unix --bind /tmp/.X11-unix
    environment+=(DISPLAY="$DISPLAY")
fi

echo "container: running: $command"
# In the background, so that a signal reaches the traps at once rather than after the command.
chroot "$root" /usr/bin/env -i "${environment[@]}" /bin/bash -c "cd /root/orvane-launcher && $command" \
    bash "${arguments[@]+"${arguments[@]}"}" &
status=0
wait $! || status=$?
echo "container: exit status $status"
exit "$status"
