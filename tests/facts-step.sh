#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The build step that writes the facts file (tools/CMakeLists.txt) in a build folder named with
# an apostrophe, a space and a $: the facts tool is given the file and the stand-in
# browser by their paths as they are. The project is only configured there, and the step's command
# is run as Ninja runs it, with a stand-in for the tool that records what it was given.
# Usage: facts-step.sh <source folder>
set -euo pipefail
# shellcheck source=../scripts/lib/common.sh
source "$(dirname "$0")/../scripts/lib/common.sh"
source_dir=$1
make_workdir
# A double quote CMake's own compiler checks do not take.
build="$WORKDIR/Jeux d'été \$HOME"
cmake -S "$source_dir" -B "$build" -G Ninja -DORVANE_BENCHMARKS=OFF >"$WORKDIR/configure.out" 2>&1 || {
    cat "$WORKDIR/configure.out" >&2
    echo "FAIL: the project does not configure in $build" >&2
    exit 1
}
# The step is the last command of the facts target, after the tool's and the recorder's builds.
step=$(ninja -C "$build" -t commands orvane_e2e_facts | tail -n 1)
mkdir -p "$build/tools"
# shellcheck disable=SC2016 # the stand-in's own variables
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s"\n' "$WORKDIR/given" >"$build/tools/orvane_facts"
chmod +x "$build/tools/orvane_facts"
sh -c "$step" || { echo "FAIL: the step failed: $step" >&2; exit 1; }
given=$(cat "$WORKDIR/given")
recorder=$(sed -n 3p <<<"$given")
if [[ "$(sed -n 1,2p <<<"$given")" != "facts"$'\n'"$build/e2e-facts.sh" ||
    "$recorder" != "$build"/*/orvane_recorder || ! -d "${recorder%/*}" ]]; then
    echo "FAIL: the facts tool was given:" >&2
    echo "$given" >&2
    exit 1
fi
echo "the facts tool was given the facts file and $recorder"
