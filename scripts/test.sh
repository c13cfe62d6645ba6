#!/usr/bin/env bash
# Sets up, builds and runs every test. The end-to-end tests get an Xvfb of their own.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

display=""
for n in $(seq 91 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display number"; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done

# The static checks of .clang-tidy on what the last commit changed; every file is checked by
# scripts/tidy.sh alone, which each submission runs first.
bash scripts/tidy.sh HEAD~1

export DISPLAY="$display"
cd build
# The unit tests share the two cores; the end-to-end tests drive one window at a time,
# with the machine to themselves, since their throws are timed like a person's.
ctest --output-on-failure -j 2 -LE e2e "$@"
ctest --output-on-failure -L e2e "$@"
