#!/usr/bin/env bash
# Measures from the outside what the game costs while it runs: the CPU time of the game's
# process and of the X server (an Xvfb of its own for each run), in ticks of 10 ms over
# SECONDS, for the pointer still in play, the pointer moving in play and the menu shown,
# at 640 x 480 and 1920 x 1080.
#   bash scripts/measure-cpu.sh GAME ASSETS [SECONDS]
# GAME is the executable, ASSETS a folder with the generated pictures, fonts and sounds
# (the build's assets/). Other programs on the machine make the figures vary; compare
# builds in the same run.
set -u
game=$(realpath "$1")
assets=$(realpath "$2")
secs=${3:-10}

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

measure() {
    local w=$1 h=$2 mode=$3
    local display=":$((150 + RANDOM % 100))"
    Xvfb "$display" -screen 0 2000x1200x24 -nolisten tcp >/dev/null 2>&1 &
    local xvfb=$!
    sleep 1
    local dir
    dir=$(mktemp -d)
    cp "$assets"/* "$dir"/
    printf '[GENERAL]\nw = %s\nh = %s\n' "$w" "$h" >"$dir/darts.ini"
    (cd "$dir" && DISPLAY=$display exec "$game" >/dev/null 2>&1) &
    local pid=$!
    sleep 2
    local win
    win=$(DISPLAY=$display xdotool search --name Tarvelin 2>/dev/null | head -1)
    if [ "$mode" != menu ]; then
        # Down to "Resume" and Enter: play with the pointer over the strip.
        for _ in 1 2 3 4 5; do DISPLAY=$display xdotool key --window "$win" Down 2>/dev/null; sleep 0.1; done
        DISPLAY=$display xdotool key --window "$win" Return 2>/dev/null
        sleep 0.5
    fi
    DISPLAY=$display xdotool mousemove --window "$win" $((w * 3 / 4)) 50 2>/dev/null
    sleep 1
    local g0 x0 g1 x1
    g0=$(ticks $pid); x0=$(ticks $xvfb)
    if [ "$mode" = move ]; then
        local end=$((SECONDS + secs)) i=0
        while [ $SECONDS -lt $end ]; do
            DISPLAY=$display xdotool mousemove --window "$win" $((100 + (i * 7) % 300)) $((100 + (i * 3) % 200)) 2>/dev/null
            i=$((i + 1))
            sleep 0.02
        done
    else
        sleep "$secs"
    fi
    g1=$(ticks $pid); x1=$(ticks $xvfb)
    printf '| %4s x %-4s | %-5s | %5d | %5d |\n' "$w" "$h" "$mode" $((g1 - g0)) $((x1 - x0))
    kill $pid 2>/dev/null; sleep 0.5; kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null
    rm -rf "$dir"
}

echo "| size        | scene | game ticks | X server ticks |"
echo "|---|---|---|---|"
for size in "640 480" "1920 1080"; do
    for mode in still move menu; do
        measure $size $mode
    done
done
