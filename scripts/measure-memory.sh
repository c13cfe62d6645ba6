#!/usr/bin/env bash
# Measures from the outside the peak memory (the kernel's high-water mark of resident memory,
# VmHWM) of the game beside the bare program (bench/bare/bare_loop.cpp) in the same run, at
# 640 x 480 and 1920 x 1080, under an Xvfb of its own for each size. Each start runs for
# SECONDS in play (the game is taken from its menu into play, as scripts/measure-cpu.sh does),
# then its peak is read and it is closed. The two programs alternate, so that whatever else
# the machine does weighs on both alike.
#   bash scripts/measure-memory.sh GAME ASSETS [RUNS] [SECONDS] [BARE]
# GAME is the executable, ASSETS a folder with the generated pictures, fonts and sounds (the
# build's assets/), RUNS how many starts of each the medians are taken over (5), BARE the bare
# program (by default bench/tarvelin_bare_loop beside GAME). GAME_ARGS, when set, is passed to
# the game (GAME_ARGS=--no-history, say). With DETAIL=1 the last start of each program also
# prints, on stderr, its resident memory by mapping (libraries, heap, anonymous blocks).
set -u
game=$(realpath "$1")
assets=$(realpath "$2")
runs=${3:-5}
secs=${4:-3}
bare=$(realpath "${5:-$(dirname "$game")/bench/tarvelin_bare_loop}")
[ -x "$bare" ] || { echo "no bare program at $bare" >&2; exit 1; }
read -r -a game_args <<<"${GAME_ARGS:-}"

# The game's history and cache go to a home of the run's own, not the user's. The cache is
# shared by the run's starts, as by a player's: the first start fills it.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache"

kib() { awk -v k="$2" '$1 == k ":" {print $2}' "/proc/$1/status"; }

# Resident KiB by mapping, largest first: a library by its file name, the rest by kind.
by_mapping() {
    awk '/^[0-9a-f]+-[0-9a-f]+ / {name = ($6 == "") ? "[anonymous]" : $6; sub(/.*\//, "", name)}
         /^Rss:/ {rss[name] += $2}
         END {for (n in rss) if (rss[n] >= 64) printf "%8d KiB  %s\n", rss[n], n}' "/proc/$1/smaps" | sort -rn
}

# Prints "PEAK_KIB" for one start of PROGRAM (game or bare) at W x H on DISPLAY.
measure() {
    local program=$1 display=$2 w=$3 h=$4 detail=$5
    local dir
    dir=$(mktemp -d)
    cp "$assets"/* "$dir"/
    printf '[GENERAL]\nw = %s\nh = %s\n' "$w" "$h" >"$dir/darts.ini"
    local name
    if [ "$program" = game ]; then
        (cd "$dir" && DISPLAY=$display exec "$game" "${game_args[@]}" >/dev/null 2>&1) &
        name=Tarvelin
    else
        (cd "$dir" && DISPLAY=$display exec "$bare" "$w" "$h" >/dev/null 2>&1) &
        name="Bare loop"
    fi
    local pid=$! win=""
    for _ in $(seq 100); do
        win=$(DISPLAY=$display xdotool search --name "$name" 2>/dev/null | head -1)
        [ -n "$win" ] && break
        sleep 0.1
    done
    if [ "$program" = game ] && [ -n "$win" ]; then
        # Down to "Resume" and Enter: play, as the bare program's frame shows.
        for _ in 1 2 3 4 5; do DISPLAY=$display xdotool key --window "$win" Down 2>/dev/null; sleep 0.1; done
        DISPLAY=$display xdotool key --window "$win" Return 2>/dev/null
    fi
    sleep "$secs"
    kib $pid VmHWM
    if [ "$detail" = 1 ]; then
        echo "  $program at $w x $h: peak $(kib $pid VmHWM) KiB, resident now $(kib $pid VmRSS) KiB, $(ls /proc/$pid/task | wc -l) threads" >&2
        by_mapping $pid | head -15 | sed 's/^/  /' >&2
    fi
    kill $pid 2>/dev/null
    wait $pid 2>/dev/null
    rm -rf "$dir"
}

median() { tr ' ' '\n' | grep . | sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

echo "Medians of $runs starts, $secs s each; peak resident memory in MiB; ratio = game / bare."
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
    # Not counted: fills the file cache and the game's cache of passed datafile checks.
    measure game "$display" $size 0 >/dev/null
    g="" b=""
    for ((r = 0; r < runs; r++)); do
        detail=0
        [ "${DETAIL:-0}" = 1 ] && [ $r -eq $((runs - 1)) ] && detail=1
        g+="$(measure game "$display" $size $detail) "
        b+="$(measure bare "$display" $size $detail) "
    done
    kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null
    gm=$(echo $g | median); bm=$(echo $b | median)
    printf '| %s x %s | %.1f | %.1f | %s |\n' ${size% *} ${size#* } \
        "$(awk -v k="$gm" 'BEGIN {print k / 1024}')" "$(awk -v k="$bm" 'BEGIN {print k / 1024}')" \
        "$(awk -v a="$gm" -v b="$bm" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "-"}')"
    echo "  peaks in KiB: game $g; bare $b" >&2
done
