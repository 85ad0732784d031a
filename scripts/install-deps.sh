#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need,
# skipping those already there.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libmikmod-dev timgm6mb-soundfont
  libcairo2-dev libfreetype-dev fonts-dejavu-core fonts-dejavu-extra libgif-dev libjpeg-dev
  libgtest-dev libbenchmark-dev
  # the fuzz targets: clang and its libFuzzer
  clang libclang-rt-14-dev
  libx11-dev
  # the package test: CPack's dependency list (dpkg-shlibdeps, file), the validators, the icon check
  dpkg-dev file desktop-file-utils appstream imagemagick
  # the message box and real-window tests: a private X server, its core fonts,
  # a look at its windows
  xvfb xfonts-base x11-utils xdotool
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
