#!/usr/bin/env bash
# Installs what building, running and testing the game needs on Debian 12, then builds it.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake pkg-config liballegro4-dev libgtest-dev libbenchmark-dev
          python3 python3-xlib xvfb xdotool x11-utils imagemagick sox alsa-utils
          libfreetype-dev fonts-dejavu-core strace)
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
