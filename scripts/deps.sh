#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, when missing.
# Usage: scripts/deps.sh [extra package ...]
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang
  libclang-rt-14-dev  # libFuzzer and the sanitizer runtimes for clang
  qt6-base-dev qt6-charts-dev qt6-multimedia-dev libgl-dev libxcb1-dev
  libqt6opengl6-dev  # Qt6Charts' CMake package needs Qt6OpenGL's; qt6-base-dev only recommends it
  libxcb-xkb-dev  # detectable auto-repeat and the keyboard's repeat settings
  libqt6svg6  # the SVG icon engine that draws the tool bar's images
  qt6-translations-l10n  # Qt's own texts (file dialogs, buttons) in the user's language
  libqt6sql6-sqlite  # the SQLite driver plugin that the history database is opened with
  libgtest-dev libgmock-dev libbenchmark-dev
  desktop-file-utils appstream  # the tests validate the menu entry and the AppStream data
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
fi
