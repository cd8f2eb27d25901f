#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs, when any is missing. Run by run.sh and test.sh.
# With --fuzz it adds clang and its sanitizer and libFuzzer runtime, for the fuzz build only (fuzz.sh).
set -euo pipefail

extra=()
for arg in "$@"; do
    if [ "$arg" = "--fuzz" ]; then
        extra+=(clang libclang-rt-14-dev)
    else
        extra+=("$arg")
    fi
done

KAVELTO_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-httpserver-dev
                  qt6-websockets-dev libqt6svgwidgets6 libxkbcommon-dev libgl-dev fonts-dejavu-core
                  fonts-liberation2 "${extra[@]}")

missing=()
for pkg in "${KAVELTO_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
