#!/usr/bin/env bash
# Times a frame as presented to a real window (composing plus the copy to the screen) at
# 640 x 480 and 1920 x 1080, for a still scene, a moving pointer and the drifting menu,
# under an Xvfb of its own. Extra arguments go to the benchmark, e.g.
#   bash scripts/bench-present.sh --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTARVELIN_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j2 --target tarvelin_present_bench >/dev/null

display=":$((300 + RANDOM % 200))"
Xvfb "$display" -screen 0 2000x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do
    DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
# The settings file it may write stays out of the source tree.
work=$(mktemp -d)
cp "$build"/assets/* "$work"/
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
DISPLAY=$display TARVELIN_ASSETS=$work "$build/bench/tarvelin_present_bench" "$@"
