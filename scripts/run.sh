#!/usr/bin/env bash
# Sets up, builds and starts the game. It plays in ~/.local/share/tarvelin, where
# "darts.ini" survives rebuilds; the generated pictures, fonts and sounds are copied there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
home_dir="${XDG_DATA_HOME:-$HOME/.local/share}/tarvelin"
mkdir -p "$home_dir"
if [ -d build/assets ]; then
  cp -f build/assets/* "$home_dir"/
fi
game="$PWD/build/tarvelin"
cd "$home_dir"
exec "$game"
