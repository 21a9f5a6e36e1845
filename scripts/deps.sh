#!/usr/bin/env bash
# Installs the Debian packages the launcher needs to build, run and be tested, asking apt-get only
# for those that are missing. Usage: scripts/deps.sh [run|test] [further packages...]
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config googletest libgtest-dev libbenchmark-dev
          qt6-base-dev qt6-qpa-plugins fonts-dejavu-core fonts-dejavu-extra)
if [[ "${1:-run}" == test ]]; then
    # Windows under Xvfb driven by xdotool; the sanitizer build uses clang's runtime for fuzzing.
    # desktop-file-validate checks the release folder's menu entry.
    packages+=(xvfb xauth xdotool x11-utils clang libclang-rt-14-dev desktop-file-utils)
fi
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
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
