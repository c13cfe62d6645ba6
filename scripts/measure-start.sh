#!/usr/bin/env bash
# Measures from the outside how long the game takes from its start to its first frame,
# beside the bare program (bench/bare/bare_loop.cpp) in the same run, at 640 x 480 and
# 1920 x 1080, under an Xvfb of its own for each size. scripts/first_frame.py watches the
# X server: the first frame is the first picture of the new window that is not a single
# colour.
#   bash scripts/measure-start.sh GAME ASSETS [RUNS] [BARE]
# GAME is the executable, ASSETS a folder with the generated pictures, fonts and sounds
# (the build's assets/), RUNS how many starts of each the medians are taken over (5), BARE
# the bare program (by default bench/tarvelin_bare_loop beside GAME). One start of each,
# not counted, comes first to fill the file cache; then the two programs alternate.
# AS_USER=NAME runs both programs as that user (the script itself runs as root): libX11
# keeps a parsed copy of the compose table for users other than root only.
set -u
here=$(cd "$(dirname "$0")" && pwd)
game=$(realpath "$1")
assets=$(realpath "$2")
runs=${3:-5}
bare=$(realpath "${4:-$(dirname "$game")/bench/tarvelin_bare_loop}")
[ -x "$bare" ] || { echo "no bare program at $bare" >&2; exit 1; }
# The helper needs python3-xlib with Damage, which the system's Python has.
python=/usr/bin/python3

# The game's history and cache go to a home of the run's own, not the user's. The cache is
# shared by the run's starts, as by a player's: the first start fills it.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache"
as_user=()
if [ -n "${AS_USER:-}" ]; then
    chown "$AS_USER" "$home"
    as_user=(setpriv --reuid="$AS_USER" --regid="$(id -g "$AS_USER")" --clear-groups env HOME="$home")
fi

# Prints the milliseconds to the first frame of one start of PROGRAM (game or bare).
start_once() {
    local program=$1 display=$2 w=$3 h=$4
    local dir
    dir=$(mktemp -d)
    cp "$assets"/* "$dir"/
    printf '[GENERAL]\nw = %s\nh = %s\n' "$w" "$h" >"$dir/darts.ini"
    [ -n "${AS_USER:-}" ] && chown -R "$AS_USER" "$dir"
    if [ "$program" = game ]; then
        "${as_user[@]}" "$python" "$here/first_frame.py" "$display" "$dir" "$game"
    else
        "${as_user[@]}" "$python" "$here/first_frame.py" "$display" "$dir" "$bare" "$w" "$h"
    fi
    rm -rf "$dir"
}

median() { tr ' ' '\n' | grep . | sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

echo "Medians of $runs starts; ms from the start to the first frame; ratio = game / bare."
echo
echo "| size | game | bare | ratio |"
echo "|---|---|---|---|"
for size in "640 480" "1920 1080"; do
    display=":$((400 + RANDOM % 100))"
    Xvfb "$display" -screen 0 2000x1200x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do
        DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break
        sleep 0.1
    done
    start_once game "$display" $size >/dev/null
    start_once bare "$display" $size >/dev/null
    g="" b=""
    for ((r = 0; r < runs; r++)); do
        g+="$(start_once game "$display" $size) "
        b+="$(start_once bare "$display" $size) "
    done
    kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null
    gm=$(echo $g | median); bm=$(echo $b | median)
    printf '| %s x %s | %s | %s | %s |\n' ${size% *} ${size#* } "$gm" "$bm" \
        "$(awk -v a="$gm" -v b="$bm" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "-"}')"
    echo "  starts: game $g; bare $b" >&2
done
