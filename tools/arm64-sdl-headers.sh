#!/usr/bin/env bash
# Unpacks the arm64 SDL development packages into FOLDER (FOLDER/usr/include/...), for compiling
# the program's sources for arm64 without linking them: these packages cannot be installed beside
# the amd64 ones. Does nothing when FOLDER already holds them.
set -euo pipefail
folder=$1
packages=(libsdl1.2-dev:arm64 libsdl-image1.2-dev:arm64 libsdl-ttf2.0-dev:arm64)
[[ -f "$folder/unpacked" ]] && exit 0
mkdir -p "$folder/debs"
(cd "$folder/debs" && apt-get download -q "${packages[@]}")
for deb in "$folder"/debs/*.deb; do dpkg -x "$deb" "$folder"; done
touch "$folder/unpacked"
