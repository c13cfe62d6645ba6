#!/usr/bin/env bash
# Sets up, builds and runs every test. The end-to-end tests get an Xvfb of their own. Meanwhile
# it cross-builds the game for Windows, whose tests then run under Wine (docs/windows.md);
# TARVELIN_WINDOWS_TESTS=0 leaves that part out.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
windows=${TARVELIN_WINDOWS_TESTS:-1}

# ccache pays only when a later build finds what it stored: with its cache empty (a fresh
# machine, as CI's) every compile misses, and storing them costs some 5 to 10 % more.
if command -v ccache >/dev/null &&
   [ "$(ccache --print-stats 2>/dev/null | awk '$1 == "files_in_cache" {print $2}')" = 0 ]; then
  export CCACHE_DISABLE=1
fi
bash scripts/setup.sh

servers=()
wine_prefix=""
windows_build=""
cleanup() {
  [ -z "$windows_build" ] || { kill -TERM -- "-$windows_build" 2>/dev/null; wait "$windows_build"; } || true
  [ -z "$wine_prefix" ] ||
    WINEPREFIX=$wine_prefix timeout 60 /usr/lib/wine/wineserver --kill 2>/dev/null || true
  for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

# Starts a command beside the end-to-end tests at the idle priority, so that it takes only
# the time their waits leave and they keep theirs, with its output in a log and in a session
# of its own that ends with this script. Sets `started` to it.
idle=()
chrt --idle 0 true 2>/dev/null && idle=(chrt --idle 0)
start_idle() {
  local log=$1
  shift
  (cd "$root" && exec setsid "${idle[@]}" "$@" >"$log" 2>&1 </dev/null) &
  started=$!
}
# Waits for a command that start_idle started, shows its log and fails if it failed.
finish_idle() {
  local pid=$1 log=$2 what=$3 status=0
  wait "$pid" || status=$?
  cat "$log"
  [ "$status" = 0 ] || { echo "$what failed ($log)"; exit 1; }
}

# The Windows build, its zip and its installer, with the assets and the game of the build
# above, beside the end-to-end tests; bounded, as every wait on Wine is.
windows_log=$root/build-windows/build.log
start_windows_build() {
  [ "$windows" = 1 ] || return 0
  mkdir -p "$root/build-windows"
  wine_prefix=$root/build-windows/wine
  start_idle "$windows_log" timeout 1800 bash scripts/build-windows.sh --host-build build
  windows_build=$started
}

# Starts an Xvfb on a free display with the options given and sets `display` to it.
start_xvfb() {
  display=""
  for n in $(seq 91 140); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
  done
  [ -n "$display" ] || { echo "no free X display number"; exit 1; }
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp "$@" >/dev/null 2>&1 &
  servers+=($!)
  for _ in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
  done
}

start_xvfb

# The static checks of .clang-tidy on what the last commit changed (a merge's: all that the
# merged branch changed); every file is checked by scripts/tidy.sh alone, which each
# submission runs first. Beside the tests, even at the idle priority, it slowed them more
# than it saved.
bash scripts/tidy.sh HEAD~1


export DISPLAY="$display"
cd build
# The unit tests share the two cores, three at a time: a few of them wait (for a lock, a
# child, a time limit). The end-to-end test files then run five at a time, each on an Xvfb of
# its own (a shared display would share one pointer): most of their time is waiting for a
# window, a throw or a peer.
ctest --output-on-failure -j 3 -LE e2e "$@"
start_windows_build
TARVELIN_E2E_OWN_DISPLAY=1 ctest --output-on-failure -j 5 -L e2e "$@"

[ "$windows" = 1 ] || exit 0

cd "$root"
finish_idle "$windows_build" "$windows_log" "The Windows build"
windows_build=""
# Wine, not the game, holds the connection to the X server there, and the game's hold on a
# resetting display is POSIX's alone: this Xvfb does not reset.
start_xvfb -noreset
export DISPLAY="$display" WINEPREFIX=$wine_prefix
# The prefix's server and its services run from here to the end, with their output in a log:
# the first Wine program would start them otherwise and hand them its output, which CTest
# then waits for until the services end, past the test's own end and even its time limit.
log=$root/build-windows/wine-session.log
WINEDEBUG=-all timeout 60 /usr/lib/wine/wineserver --persistent >"$log" 2>&1
# Wine wants one fixed address that a randomized layout can have taken (as the toolchain says).
fixed_layout=()
setarch "$(uname -m)" -R true 2>/dev/null && fixed_layout=(setarch "$(uname -m)" -R)
WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" timeout 120 "${fixed_layout[@]}" /usr/lib/wine/wine64 wineboot \
  </dev/null >>"$log" 2>&1 || { echo "Wine's services did not start: $log"; exit 1; }
cd build-windows/game
# Most of each unit test's time is Wine's start, so four run at a time; then the end-to-end
# tests with the machine to themselves. Each test has a time limit of its own; nothing of
# Wine's reads the test command's input.
ctest --output-on-failure -j 4 -L windows -LE e2e "$@" </dev/null
ctest --output-on-failure -L e2e "$@" </dev/null
