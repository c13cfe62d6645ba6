#!/usr/bin/env bash
# Sets up, builds and starts the game, as the installed game starts: in the player's
# configuration directory ($XDG_CONFIG_HOME/tarvelin), where "darts.ini" survives rebuilds,
# with the freshly generated pictures, fonts and sounds linked in (a file of the player's own
# in $XDG_DATA_HOME/tarvelin is used instead). Options are passed on to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
exec build/tarvelin-launcher "$@"
