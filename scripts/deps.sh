#!/usr/bin/env bash
# Installs the Debian packages VELKORAN needs to build, run and test, when any is missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ clang libclang-rt-14-dev clang-format cppcheck git pkg-config zlib1g-dev
    libsdl2-dev libx11-dev libxext-dev libxdamage-dev libstb-dev libinih-dev fonts-dejavu-core fonts-dejavu-extra fonttools
    libgtest-dev libbenchmark-dev nlohmann-json3-dev
    xvfb xauth strace desktop-file-utils xdotool openbox x11-utils
    emscripten binaryen node-acorn node-terser nodejs chromium
)
# npm comes with some builds of nodejs; Debian's own nodejs needs the npm package beside it.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
