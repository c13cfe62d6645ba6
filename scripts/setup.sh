#!/usr/bin/env bash
# Installs what building, running and testing the game needs on Debian 12 (the validators of
# the desktop entry, metainfo, manual page and package included), then builds it.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake pkg-config liballegro4-dev zlib1g-dev libgtest-dev libbenchmark-dev
          python3 python3-xlib xvfb xdotool x11-utils imagemagick sox alsa-utils
          libfreetype-dev fonts-dejavu-core libsqlite3-dev strace
          desktop-file-utils appstream man-db lintian)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build build -j "$(nproc)"
