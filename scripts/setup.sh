#!/usr/bin/env bash
# Installs what building, running and testing the game needs on Debian 12 (the validators of
# the desktop entry, metainfo, manual page and package included), then builds it.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake pkg-config liballegro4-dev zlib1g-dev libgtest-dev libbenchmark-dev
          python3 python3-xlib xvfb xdotool x11-utils imagemagick sox alsa-utils
          ccache libfreetype-dev fonts-dejavu-core libsqlite3-dev nettle-dev libx11-dev libcli11-dev libenet-dev strace espeak-ng
          desktop-file-utils appstream man-db lintian)
source scripts/install-missing.sh
install_missing "${packages[@]}"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build build -j "$(nproc)"
