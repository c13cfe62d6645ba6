#!/usr/bin/env bash
# Measures from the outside what the game costs while it runs, beside the bare program
# (bench/bare/bare_loop.cpp: the same scene on the same library in the classic fixed-rate
# loop) in the same run: the CPU time of each program's process and of the X server (an
# Xvfb of its own for each run), in ticks of 10 ms over SECONDS, for the pointer still in
# play, the pointer moving in play and the menu shown, at 640 x 480 and 1920 x 1080.
#   bash scripts/measure-cpu.sh GAME ASSETS [SECONDS] [RUNS] [BARE]
# GAME is the executable, ASSETS a folder with the generated pictures, fonts and sounds
# (the build's assets/), RUNS how many runs of each the medians are taken over (5), BARE
# the bare program (by default bench/tarvelin_bare_loop beside GAME). The bare program has
# no menu: the menu is set against it standing still. The bare program is also run idle
# (its first frame only, then the loop with no frames) for the floor: what the library and
# a loop cost with nothing drawn. Runs of the game and of the bare program alternate, so
# that other programs on the machine weigh on both alike; still, compare only figures of
# the same run.
set -u
game=$(realpath "$1")
assets=$(realpath "$2")
secs=${3:-10}
runs=${4:-5}
bare=$(realpath "${5:-$(dirname "$game")/bench/tarvelin_bare_loop}")
[ -x "$bare" ] || { echo "no bare program at $bare" >&2; exit 1; }

# The game's history and cache go to a home of the run's own, not the user's. The cache is
# shared by the run's starts, as by a player's: the first start fills it.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache"

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Prints "PROCESS_TICKS XSERVER_TICKS" for one run of PROGRAM (game, bare or idle) in MODE.
measure() {
    local program=$1 w=$2 h=$3 mode=$4
    local display=":$((150 + RANDOM % 100))"
    Xvfb "$display" -screen 0 2000x1200x24 -nolisten tcp >/dev/null 2>&1 &
    local xvfb=$!
    sleep 1
    local dir
    dir=$(mktemp -d)
    cp "$assets"/* "$dir"/
    printf '[GENERAL]\nw = %s\nh = %s\n' "$w" "$h" >"$dir/darts.ini"
    local name
    case $program in
    game)
        (cd "$dir" && DISPLAY=$display exec "$game" >/dev/null 2>&1) &
        name=Tarvelin ;;
    bare)
        (cd "$dir" && DISPLAY=$display exec "$bare" "$w" "$h" >/dev/null 2>&1) &
        name="Bare loop" ;;
    idle)
        (cd "$dir" && DISPLAY=$display exec "$bare" "$w" "$h" idle >/dev/null 2>&1) &
        name="Bare loop" ;;
    esac
    local pid=$!
    sleep 2
    local win
    win=$(DISPLAY=$display xdotool search --name "$name" 2>/dev/null | head -1)
    if [ "$program" = game ] && [ "$mode" != menu ]; then
        # Down to "Resume" and Enter: play with the pointer over the strip.
        for _ in 1 2 3 4 5; do DISPLAY=$display xdotool key --window "$win" Down 2>/dev/null; sleep 0.1; done
        DISPLAY=$display xdotool key --window "$win" Return 2>/dev/null
        sleep 0.5
    fi
    DISPLAY=$display xdotool mousemove --window "$win" $((w * 3 / 4)) 50 2>/dev/null
    sleep 1
    local p0 x0 p1 x1
    p0=$(ticks $pid); x0=$(ticks $xvfb)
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
    p1=$(ticks $pid); x1=$(ticks $xvfb)
    echo $((p1 - p0)) $((x1 - x0))
    kill $pid 2>/dev/null; sleep 0.5; kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null
    rm -rf "$dir"
}

median() { tr ' ' '\n' | sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "-"}'; }
# Ticks of 10 ms over the run, as a share of one core.
share() { awk -v t="$1" -v s="$secs" 'BEGIN {printf "%.1f %%", t / s}'; }

echo "Medians of $runs runs of $secs s; ticks of 10 ms (share of one core); ratio = game / bare."
echo
echo "| size | scene | game process | bare process | ratio | game's X server | bare's X server | ratio | floor: process, X server |"
echo "|---|---|---|---|---|---|---|---|---|"
for size in "640 480" "1920 1080"; do
    declare -A gp=() gx=() bp=() bx=()
    ip="" ix=""
    for ((r = 0; r < runs; r++)); do
        for mode in still move menu; do
            read -r p x < <(measure game $size $mode)
            gp[$mode]+="$p "; gx[$mode]+="$x "
            [ "$mode" = menu ] && continue
            read -r p x < <(measure bare $size $mode)
            bp[$mode]+="$p "; bx[$mode]+="$x "
            [ "$mode" = still ] || continue
            read -r p x < <(measure idle $size still)
            ip+="$p "; ix+="$x "
        done
    done
    for mode in still move menu; do
        against=$mode
        [ "$mode" = menu ] && against=still
        g=$(echo ${gp[$mode]} | median); b=$(echo ${bp[$against]} | median)
        gxm=$(echo ${gx[$mode]} | median); bxm=$(echo ${bx[$against]} | median)
        ipm=$(echo $ip | median); ixm=$(echo $ix | median)
        printf '| %s x %s | %s | %s (%s) | %s (%s) | %s | %s (%s) | %s (%s) | %s | %s (%s), %s (%s) |\n' ${size% *} ${size#* } "$mode" \
            "$g" "$(share "$g")" "$b" "$(share "$b")" "$(ratio "$g" "$b")" \
            "$gxm" "$(share "$gxm")" "$bxm" "$(share "$bxm")" "$(ratio "$gxm" "$bxm")" "$ipm" "$(share "$ipm")" "$ixm" "$(share "$ixm")"
        echo "  $mode runs: game ${gp[$mode]}/ X ${gx[$mode]}; bare ${bp[$against]}/ X ${bx[$against]}" >&2
    done
    echo "  idle runs: ${ip}/ X ${ix}" >&2
    unset gp gx bp bx
done
