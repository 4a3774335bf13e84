#!/bin/bash
# Installs what the build, the demo and the tests need, when it is missing.
# The CJK fonts give Wine the glyphs that the Chinese and Japanese label tests
# measure; hwdata and libdrm-common hold the device lists (pci.ids, amdgpu.ids)
# that the coverage test of GpuLevels.ini reads. With --artwork also the fonts
# that tools/artwork/make-artwork.sh draws with and zopflipng, which packs its
# PNGs (the committed pictures mean a build never needs them).
set -euo pipefail
packages=(cmake make python3 g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 xvfb xdotool
          imagemagick x11-utils googletest fonts-noto-cjk hwdata libdrm-common)
if [ "${1:-}" = --artwork ]; then
    packages+=(fonts-dejavu fonts-cardo zopfli)
fi
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q "${missing[@]}"
fi
