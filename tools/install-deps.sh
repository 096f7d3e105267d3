#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, only those missing.
set -euo pipefail

packages=(
    cmake g++ make pkg-config
    libsdl1.2-dev libsdl-image1.2-dev libsdl-ttf2.0-dev libpng-dev
    fonts-paratype
    libgtest-dev libbenchmark-dev
    xvfb xdotool imagemagick x11-xserver-utils libx11-dev
    desktop-file-utils dpkg-dev file procps
    clang libclang-rt-14-dev valgrind
)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
