#!/usr/bin/env bash
# Installs the Debian packages the launcher needs to build, run and be tested, asking apt-get only
# for those that are missing. Usage: scripts/deps.sh [run|test|windows|qt-windows] [packages...]
#   run         building and running the launcher
#   test        that, and what the test suites need
#   windows     the cross compiler and Wine that test the Windows operating-system layer, and
#               NSIS, which makes the Windows setup program
#   qt-windows  building Qt for Windows from Debian's source with the host's Qt tools
set -euo pipefail

case "${1:-run}" in
run | test)
    # GLib's development files: the wizard finds the desktop's browsers through GIO; fontconfig's:
    # a release folder asks it which of its faces the system has.
    packages=(g++ cmake ninja-build pkg-config googletest libgtest-dev libbenchmark-dev
              qt6-base-dev qt6-qpa-plugins fonts-dejavu-core fonts-dejavu-extra libglib2.0-dev
              libfontconfig-dev)
    if [[ "${1:-run}" == test ]]; then
        # Windows under Xvfb driven by xdotool; the fuzzers use the runtime of the installed clang
        # (libclang-rt-dev follows the default clang: 14 on Debian 12, 19 on Debian 13);
        # desktop-file-validate checks the menu entry the release folder installs, and the
        # desktops' launchers start it: gtk-launch, gio (GLib), exo-open (Xfce) and dex.
        packages+=(xvfb xauth xdotool x11-utils clang libclang-rt-dev desktop-file-utils
                   libgtk-3-bin libglib2.0-bin exo-utils dex)
        # The desktop suite: GNOME's compositor with Xwayland, the accessibility bus and its
        # Python client, a private D-Bus session, Qt's Wayland plug-in, and the clients that show
        # the compositor and its Xwayland serve (wayland-info; xdpyinfo comes with x11-utils).
        packages+=(mutter xwayland at-spi2-core python3-pyatspi dbus qt6-wayland wayland-utils)
        # KDE Plasma's compositor for the same suite, with Plasma's own window frames (Breeze),
        # whose title bar is what a window placed by its frame's corner is moved down by.
        packages+=(kwin-wayland kwin-style-breeze)
        # A tiling and a kiosk compositor (sway, cage: wlroots), for the wizard as they show it,
        # and grim, which takes a wlroots compositor's picture.
        packages+=(sway cage grim)
        # The Flatpak sandbox test: Flatpak and its sandbox, the document portal and FUSE, GLib's
        # Python bindings that ask the portal, and xdg-open, which a Flatpak default browser
        # must not be started through.
        packages+=(flatpak bubblewrap xdg-desktop-portal fuse3 python3-gi xdg-utils)
        # The release tests: patchelf names the release folder's libraries in the program and
        # the plug-ins and gives the plug-ins their RUNPATH, xz
        # packs and unpacks the archive (and a saved cache of Qt for Windows, restored by
        # scripts/build-qt-windows.sh --restore), and ImageMagick's import takes the pictures
        # compared across machines.
        packages+=(patchelf xz-utils imagemagick)
    fi
    ;;
windows)
    # fonts-wine has Tahoma, the face behind Windows' dialog face, which the windows are laid
    # out in; without it Wine sets their text in a serif fallback. NSIS makes the setup program.
    packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix wine64 wine fonts-wine xvfb cmake
              ninja-build googletest nsis)
    ;;
qt-windows)
    packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix cmake ninja-build dpkg-dev
              xz-utils perl qt6-base-dev qt6-base-dev-tools)
    ;;
*)
    echo "usage: $0 [run|test|windows|qt-windows] [further packages...]" >&2
    exit 2
    ;;
esac
packages+=("${@:2}")

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" ||
        missing+=("$package")
done
if ((${#missing[@]})); then
    echo "Installing missing Debian packages: ${missing[*]}"
    sudo=""
    [[ $(id -u) -eq 0 ]] || sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    # Another apt-get or dpkg (an unattended upgrade, a second build) may hold the package
    # database: apt-get waits for it up to this many seconds instead of failing at once.
    lock_wait=${ORVANE_APT_LOCK_WAIT:-300}
    apt_get() {
        local step=$1
        shift
        local started=$SECONDS status=0
        $sudo apt-get -o DPkg::Lock::Timeout="$lock_wait" "$@" || status=$?
        if ((status != 0)); then
            if ((SECONDS - started >= lock_wait)); then
                echo "deps.sh: apt-get $step: another apt-get or dpkg held the package database for" \
                    "over $lock_wait s; try again once it has finished" >&2
            else
                echo "deps.sh: apt-get $step failed (status $status)" >&2
            fi
            exit "$status"
        fi
    }
    # Whether another process holds one of the package manager's locks (POSIX record locks,
    # listed in /proc/locks by device and inode): read directly, as a fresh system may lack fuser.
    apt_locked() {
        local lock inode
        for lock in /var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock; do
            inode=$(stat -c %i "$lock" 2>/dev/null) || continue
            grep -q ":$inode " /proc/locks 2>/dev/null && return 0
        done
        return 1
    }
    if apt_locked; then
        echo "Another apt-get or dpkg is running: waiting up to $lock_wait s for it to finish"
    fi
    apt_get update update -qq
    apt_get install install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
