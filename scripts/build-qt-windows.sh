#!/usr/bin/env bash
# Builds Qt for 64-bit Windows (shared DLLs, mingw-w64) from Debian's own qt6-base source package,
# at the version of the machine's Qt host tools, and installs it into a cache folder outside the
# repository:
#
#   ${XDG_CACHE_HOME:-$HOME/.cache}/orvane/qt-<version>-windows-x86_64
#
# A cache holding the completion marker of this exact build is reused; anything else there (a build
# cut short, another version, other options) is removed and built again. The marker is written
# last, so a failed build never leaves a folder that looks complete. About 40 minutes on two cores.
# An interrupted build of the same source and options resumes where it stopped (Ninja rebuilds
# whatever it had not finished).
#
#   scripts/build-qt-windows.sh            build, or reuse a complete cache; prints its path last
#   scripts/build-qt-windows.sh --prefix   print the path of a complete cache, or fail (no build)
#   scripts/build-qt-windows.sh --restore ARCHIVE
#                                          unpack a cache saved as a .tar.xz of its folder (as CI
#                                          keeps one) into the cache folder, if it is complete and
#                                          its marker is this build's; prints its path last, or
#                                          fails saying why it was refused (no build)
#   scripts/build-qt-windows.sh --marker   print the completion marker this build writes
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cache_root=${ORVANE_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/orvane}
marker_name=orvane-qt-complete

# The host tools (moc, rcc, uic) must be of the version being built; their package names it.
host_version() {
    dpkg-query -W -f='${Version}' qt6-base-dev-tools 2>/dev/null
}

# What the launcher needs of Qt: Core, Gui, Widgets, the Windows platform plug-in and the Windows
# styles. Everything else that takes build time is left out. Debian's source lacks wintab.h, hence
# no tablet events; the Windows plug-in of 6.4 does not build without OpenGL, so OpenGL stays on,
# loaded at run time. The bundled third-party libraries are used, as Windows has none of them.
qt_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DINPUT_opengl=dynamic
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_vulkan=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_jpeg=OFF
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_pcre2=OFF
)

cache_for() { # <upstream version>
    echo "$cache_root/qt-$1-windows-x86_64"
}

# The marker's content: the exact source version and the options it was built with.
marker_text() { # <debian version>
    printf 'qt6-base %s\n' "$1"
    printf '%s\n' "${qt_options[@]}"
}

# Why a cache folder is not this build's complete Qt, in a few words; nothing when it is.
incomplete_reason() { # <prefix> <debian version>
    local file
    if [[ ! -d "$1" ]]; then
        echo "it is not there"
        return
    fi
    if [[ ! -f "$1/$marker_name" ]]; then
        echo "it has no completion marker"
        return
    fi
    if [[ "$(cat "$1/$marker_name")" != "$(marker_text "$2")" ]]; then
        local extra missing
        extra=$(grep -vxF -f <(marker_text "$2") "$1/$marker_name" | head -n 1) || true
        missing=$(marker_text "$2" | grep -vxF -f "$1/$marker_name" | head -n 1) || true
        echo "its marker is of another build than qt6-base $2 with this script's options" \
            "(${extra:+it has \"$extra\"}${extra:+${missing:+, }}${missing:+not \"$missing\"})"
        return
    fi
    for file in bin/Qt6Widgets.dll plugins/platforms/qwindows.dll lib/cmake/Qt6/qt.toolchain.cmake; do
        [[ -f "$1/$file" ]] || { echo "it lacks $file"; return; }
    done
}

is_complete() { # <prefix> <debian version>
    [[ -z "$(incomplete_reason "$1" "$2")" ]]
}

# Debian's upstream part of a version, without epoch or revision: 6.4.2 of 6.4.2+dfsg-10.
upstream_of() {
    local upstream=${1%%+*}
    upstream=${upstream%-*}
    echo "${upstream#*:}"
}

# Unpacks a saved cache into a staging folder beside the cache and moves it into place only once
# it is known to be this build's complete Qt, so that a damaged or foreign archive never replaces
# or half-overwrites a cache. A complete cache already there is kept as it is.
restore_cache() { # <archive> <debian version>
    local archive=$1 version=$2 prefix name staging reason
    prefix=$(cache_for "$(upstream_of "$version")")
    name=$(basename "$prefix")
    refuse() {
        echo "build-qt-windows: $archive refused: $1" >&2
        rm -rf "${staging:-}"
        exit 1
    }
    if is_complete "$prefix" "$version"; then
        echo "build-qt-windows: a complete Qt $version for Windows is already in $prefix"
        echo "$prefix"
        return
    fi
    [[ -f "$archive" ]] || refuse "no such file"
    mkdir -p "$cache_root"
    staging=$(mktemp -d "$cache_root/.restore.XXXXXX")
    # Owners and modes of the machine that made the archive are not taken over.
    tar -C "$staging" --no-same-owner --no-same-permissions -xJf "$archive" 2>/dev/null ||
        refuse "it could not be unpacked (damaged, or not a .tar.xz)"
    [[ -d "$staging/$name" ]] || refuse "it holds no folder $name"
    reason=$(incomplete_reason "$staging/$name" "$version")
    [[ -z "$reason" ]] || refuse "$reason"
    rm -rf "$prefix"
    mv "$staging/$name" "$prefix"
    rm -rf "$staging"
    echo "build-qt-windows: restored Qt $version for Windows from $archive"
    echo "$prefix"
}

case "${1:-}" in
--prefix | --restore | --marker)
    version=$(host_version) || { echo "build-qt-windows: no Qt host tools installed" >&2; exit 1; }
    ;;&
--prefix)
    [[ $# -eq 1 ]] || { echo "usage: $0 --prefix" >&2; exit 2; }
    prefix=$(cache_for "$(upstream_of "$version")")
    reason=$(incomplete_reason "$prefix" "$version")
    [[ -z "$reason" ]] || {
        echo "build-qt-windows: no complete Qt for Windows in $prefix: $reason" >&2
        exit 1
    }
    echo "$prefix"
    exit 0
    ;;
--restore)
    [[ $# -eq 2 ]] || { echo "usage: $0 --restore ARCHIVE" >&2; exit 2; }
    restore_cache "$2" "$version"
    exit 0
    ;;
--marker)
    [[ $# -eq 1 ]] || { echo "usage: $0 --marker" >&2; exit 2; }
    marker_text "$version"
    exit 0
    ;;
"") ;;
*)
    echo "usage: $0 [--prefix | --restore ARCHIVE | --marker]" >&2
    exit 2
    ;;
esac

started=$(date +%s)
"$top/scripts/deps.sh" qt-windows
version=$(host_version)
upstream=$(upstream_of "$version")
prefix=$(cache_for "$upstream")

if is_complete "$prefix" "$version"; then
    echo "build-qt-windows: reusing Qt $version for Windows"
    echo "$prefix"
    exit 0
fi
if [[ -e "$prefix" ]]; then
    echo "build-qt-windows: $prefix is incomplete or of another build; building it again"
fi
rm -rf "$prefix"

work="$cache_root/qt-$upstream-windows-x86_64.work"
log="$cache_root/qt-$upstream-windows-x86_64.log"
# The key a configured build folder carries: the same text as the completion marker.
resume_key="$work/configured"
resume=no
if [[ -f "$resume_key" && "$(cat "$resume_key")" == "$(marker_text "$version")" &&
    -f "$work/build/build.ninja" ]]; then
    resume=yes
    echo "build-qt-windows: resuming the interrupted build in $work"
    echo "--- resumed $(date -u '+%Y-%m-%d %H:%M:%S') ---" >>"$log"
else
    rm -rf "$work"
    mkdir -p "$work" "$cache_root"
    : >"$log"
fi

fail() {
    echo "build-qt-windows: $1; the last lines of $log:" >&2
    tail -n 40 "$log" >&2
    # Whatever was installed so far is not a usable Qt.
    rm -rf "$prefix"
    exit 1
}

# --- source: apt-get source through a private apt state with deb-src made from the machine's own
# deb entries, so the system's apt configuration is left untouched ------------------------------
fetch_source() {
    apt_dir="$work/apt"
    mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    : >"$apt_dir/sources.list"
    shopt -s nullglob
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f $file ]] || continue
        sed -n 's/^[[:space:]]*deb\([[:space:]]\)/deb-src\1/p' "$file" >>"$apt_dir/sources.list"
    done
    index=0
    for file in /etc/apt/sources.list.d/*.sources; do
        index=$((index + 1))
        # Each enabled stanza whose types include deb becomes one of type deb-src.
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             {
                 n = split($0, lines, "\n"); keep = 0; out = ""
                 for (i = 1; i <= n; i++) {
                     if (lines[i] ~ /^Types:/) {
                         if (lines[i] ~ /[[:space:]]deb([[:space:]]|$)/) keep = 1
                         lines[i] = "Types: deb-src"
                     }
                     if (lines[i] ~ /^Enabled:[[:space:]]*no/) keep = 0
                     out = out lines[i] "\n"
                 }
                 if (keep) printf "%s\n", out
             }' \
            "$file" >"$apt_dir/parts/source-$index.sources"
    done
    shopt -u nullglob
    apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list"
                 -o "Dir::Etc::SourceParts=$apt_dir/parts" -o "Dir::State::Lists=$apt_dir/lists"
                 -o "Dir::Cache=$apt_dir/cache" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=)
    echo "build-qt-windows: fetching the source of qt6-base $version"
    # An unreachable third-party index must not stop the fetch from Debian's own.
    apt-get "${apt_options[@]}" update >>"$log" 2>&1 ||
        echo "build-qt-windows: apt-get update warned" >>"$log"
    (cd "$work" && apt-get "${apt_options[@]}" source --download-only "qt6-base=$version") \
        >>"$log" 2>&1 ||
        fail "apt-get source qt6-base=$version failed"

    # apt checked the .dsc against the signed index; every file it names is checked against it
    # here, and again by dpkg-source when unpacking.
    dsc=$(ls "$work"/qt6-base_*.dsc)
    awk '/^Checksums-Sha256:/ { on = 1; next } /^[^ ]/ { on = 0 } on && NF == 3 { print $1 "  " $3 }' \
        "$dsc" >"$work/sha256sums"
    [[ -s "$work/sha256sums" ]] || fail "$dsc lists no SHA-256 checksums"
    (cd "$work" && sha256sum --check --strict "$work/sha256sums") >>"$log" 2>&1 ||
        fail "the source does not match $dsc"
    (cd "$work" && dpkg-source -x "$dsc" source) >>"$log" 2>&1 ||
        fail "dpkg-source could not unpack $dsc"
}

# --- configure ---------------------------------------------------------------------------------
configure_qt() {
    # The build folder keeps a copy of the project's cross toolchain, so that it never depends on
    # the clone it was started from.
    cp "$top/cmake/mingw-w64-x86_64.cmake" "$work/mingw-w64-x86_64.cmake"
    echo "build-qt-windows: configuring Qt for Windows (log: $log)"
    cmake -S "$work/source" -B "$work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$work/mingw-w64-x86_64.cmake" \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        "${qt_options[@]}" >>"$log" 2>&1 || fail "configuring Qt failed"
}

if [[ $resume == no ]]; then
    fetch_source
    configure_qt
    marker_text "$version" >"$resume_key"
fi

# --- build, install ----------------------------------------------------------------------------
echo "build-qt-windows: building Qt (about 40 minutes on two cores)"
# Ninja's [done/total] lines go to the log; every fiftieth and the last are shown.
set +e
cmake --build "$work/build" 2>&1 | tee -a "$log" |
    awk -F'[][/]' '/^\[[0-9]+\/[0-9]+\]/ { if ($2 % 50 == 0 || $2 == $3) {
        printf "build-qt-windows: step %d of %d\n", $2, $3; fflush() } }'
status=${PIPESTATUS[0]}
set -e
((status == 0)) || fail "building Qt failed"
cmake --install "$work/build" >>"$log" 2>&1 || fail "installing Qt failed"

marker_text "$version" >"$prefix/$marker_name.new"
mv "$prefix/$marker_name.new" "$prefix/$marker_name"
is_complete "$prefix" "$version" || fail "the installed Qt lacks files the launcher needs"
rm -rf "$work"
echo "build-qt-windows: Qt $version for Windows built in $(($(date +%s) - started)) s"
echo "$prefix"
