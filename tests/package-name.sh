#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The name cpack gives the archive of a build configured without the self-contained folder, as a
# plain `cmake -B build` is: it has no Qt in it, so it must not carry the release's name.
# Usage: package-name.sh <source folder> <release name>
set -euo pipefail
# shellcheck source=../scripts/lib/common.sh
source "$(dirname "$0")/../scripts/lib/common.sh"
source_folder=$1 release_name=$2
make_workdir

# Configuring alone writes the settings cpack reads; nothing needs building to read the name.
cmake -S "$source_folder" -B "$WORKDIR/plain" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    >"$WORKDIR/configure.out" 2>&1 || {
    cat "$WORKDIR/configure.out" >&2
    echo "FAIL: a plain Release build does not configure" >&2
    exit 1
}
name=$(sed -n 's/^set(CPACK_PACKAGE_FILE_NAME "\(.*\)")$/\1/p' "$WORKDIR/plain/CPackConfig.cmake")
[[ "$name" == "$release_name-needs-system-qt" ]] || {
    echo "FAIL: a plain build is packed as \"$name\", expected $release_name-needs-system-qt" >&2
    exit 1
}
echo "a plain build is packed as $name"
