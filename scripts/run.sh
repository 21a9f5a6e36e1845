#!/usr/bin/env bash
# Builds the launcher in the ordinary build (the preset dev, in build/), installs it into a sample
# launcher folder inside that build tree (the program and the sample volume beside it) and starts
# it there.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build"
folder="$build/sample-launcher"

"$top/scripts/deps.sh" run
# CMake reads the presets from the folder it is started in.
cd "$top"
cmake --preset dev >/dev/null
cmake --build --preset dev --target orvanemenu
cmake --install "$build" --prefix "$folder" >/dev/null
echo "Installed into $folder"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "There is no display here, so the launcher's windows cannot be shown." >&2
    echo "Run it under a virtual display instead:" >&2
    echo "    xvfb-run -a -s '-screen 0 1024x768x24' \"$folder/orvanemenu\"" >&2
    echo "(xvfb-run comes with Debian's xvfb package.)" >&2
    exit 2
fi
cd "$folder"
exec "$folder/orvanemenu"
