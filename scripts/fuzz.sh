#!/usr/bin/env bash
# Fuzzes with libFuzzer for a bounded time, one target or all of them:
#   scripts/fuzz.sh [seconds] [tga|settings|datafile|history|message|recording] (default 60 seconds, all targets)
#   tga       the picture check (src/loading/tga_check.cpp)
#   settings  load -> save -> load of "darts.ini" keeps every value and every other line
#   datafile  the datafile path through the real guard, trial child included
#   history   --report and the aim map's darts read a damaged history and write nothing
#   message   the online messages' decoder (src/online/message_codec.cpp), and its round trip
#   recording a recorded session's decoder (src/replay/recording.cpp) and its replay
# Needs clang with its fuzzing runtime: apt-get install -y clang libclang-rt-14-dev.
# Builds into build-fuzz/ with its own compiler line (not part of CMake or the test
# command); each corpus grows in build-fuzz/<target>-corpus and crashes land in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
only="${2:-}"
mkdir -p build-fuzz
out="$(cd build-fuzz && pwd)"
cxx="${CXX_FUZZ:-clang++}"
flags=(-std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -Isrc)
allegro=($(pkg-config --cflags --libs allegro))
nettle=($(pkg-config --cflags --libs nettle))
# The POSIX side of the platform folder: the fuzzers run on Linux only.
process=(src/platform/process_control.cpp src/platform/process_control_posix.cpp
         src/platform/child_process_posix.cpp src/platform/child_task.cpp src/platform/timing.cpp
         src/platform/tick_wait_posix.cpp)
# How the game's code says why something failed: every target's code does.
result=(src/result/status.cpp)

want() { [ -z "$only" ] || [ "$only" = "$1" ]; }
run() {
  local target="$1"; shift
  # Absolute paths: a target may change its working directory.
  "$out/${target}_fuzz" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$out/" \
    "$@" "$out/${target}-corpus"
}

if want tga; then
  "$cxx" "${flags[@]}" fuzz/tga_check_fuzz.cpp src/loading/tga_check.cpp -o "$out/tga_fuzz"
  mkdir -p "$out/tga-corpus"
  # Seeds: a small uncompressed picture and a small RLE one, written byte by byte.
  seed() { printf "$2" > "$out/tga-corpus/$1"; }
  seed raw32 '\0\0\2\0\0\0\0\0\0\0\0\0\2\0\1\0\40\40\1\2\3\4\5\6\7\10'
  seed rle24 '\0\0\12\0\0\0\0\0\0\0\0\0\3\0\1\0\30\40\202\1\2\3'
  seed map8 '\0\1\1\0\0\2\0\30\0\0\0\0\1\0\1\0\10\40\1\2\3\4\5\6\1'
  run tga -max_len=4096
fi

if want settings; then
  "$cxx" "${flags[@]}" fuzz/settings_round_trip_fuzz.cpp src/settings/*.cpp \
    src/platform/atomic_replace_posix.cpp "${process[@]}" "${result[@]}" src/platform/regular_file_posix.cpp \
    "${allegro[@]}" -o "$out/settings_fuzz"
  mkdir -p "$out/settings-corpus"
  # Seeds: the first byte picks the menu's choices, the rest is the file.
  printf '\0' > "$out/settings-corpus/missing"
  printf '\7[GENERAL]\nw = 640\nh = 480\nbpp = 32\nfps = 50\nfullscreen = 0\n\n[GAME]\ndifficulty = 2\nmaxPoints = 501\ndoubleIn = 0\ndoubleOut = 0\n\n[BOARD]\nrim1 = 3\nrim2 = 7\nrim3 = 48\nrim4 = 53\nrim5 = 88\nrim6 = 93\n' \
    > "$out/settings-corpus/written"
  printf '\31# mine\r\n[game]\r\nMAXPOINTS = 301\r\n[[GENERAL]]\nw = 3\n[BOARD]\nrim6 = 90\nextra = 5\n[MINE]\nkeep = yes' \
    > "$out/settings-corpus/mixed"
  run settings -max_len=4096
fi

if want datafile; then
  "$cxx" "${flags[@]}" fuzz/datafile_guard_fuzz.cpp src/loading/file_guard.cpp \
    src/loading/glyph_bounds.cpp src/loading/memory_packfile.cpp src/loading/tga_check.cpp \
    src/loading/datafile_trial.cpp src/loading/datafile_check.cpp src/loading/passed_trials.cpp \
    src/platform/sha256_posix.cpp src/platform/atomic_replace_posix.cpp src/platform/directories_posix.cpp \
    "${process[@]}" "${result[@]}" src/platform/regular_file_posix.cpp src/platform/sealed_memory_file_posix.cpp \
    "${allegro[@]}" "${nettle[@]}" -o "$out/datafile_fuzz"
  mkdir -p "$out/datafile-corpus"
  # Seeds: the game's own fonts and sounds when they have been built.
  for f in build/assets/font.dat build/assets/sounds.dat build/assets/caller.dat; do
    [ -f "$f" ] && cp "$f" "$out/datafile-corpus/"
  done
  printf 'slh.ALL.\0\0\0\0' > "$out/datafile-corpus/empty"
  export ASAN_OPTIONS="${ASAN_OPTIONS:-allocator_may_return_null=1}"
  before="$(mktemp)"
  ls "$out" > "$before"
  run datafile -max_len=1048576 -timeout=20
  # The trial child inherits the fuzzer, which saves an input that crashes the child as a
  # finding; that is the guard doing its work. Only inputs that still fail the game's own
  # process when run again are kept.
  for f in $(ls "$out" | grep -E '^(crash|oom|timeout|leak)-' | grep -vxF -f "$before"); do
    if "$out/datafile_fuzz" "$out/$f" >/dev/null 2>&1; then
      rm -f "$out/$f"
    else
      echo "finding: $out/$f"
    fi
  done
  rm -f "$before"
fi

if want history; then
  "$cxx" "${flags[@]}" fuzz/history_read_fuzz.cpp src/history/history_report.cpp \
    src/history/recorded_practice_dart.cpp src/history/history_database.cpp \
    src/history/history_schema.cpp src/history/history_problem.cpp src/history/sqlite_statement.cpp \
    src/history/stored_figures.cpp src/stats/game_stats.cpp src/stats/stats_tally.cpp src/rules/x01.cpp \
    src/stats/player_record.cpp src/stats/player_game_stats.cpp src/text/shown_name.cpp src/platform/directories_posix.cpp \
    src/platform/regular_file_posix.cpp \
    src/platform/storage_errors_posix.cpp "${result[@]}" $(pkg-config --cflags --libs sqlite3) -o "$out/history_fuzz"
  mkdir -p "$out/history-corpus"
  # Seeds: histories of the current schema and of the first, made by the target itself.
  HISTORY_FUZZ_SEEDS="$out/history-corpus" "$out/history_fuzz"
  printf 'SQLite format 3\0' > "$out/history-corpus/header-only"
  run history -max_len=65536 -timeout=20
fi
if want message; then
  "$cxx" "${flags[@]}" fuzz/message_codec_fuzz.cpp src/online/message_codec.cpp src/rules/game_type.cpp \
    src/text/net_address.cpp "${result[@]}" \
    -o "$out/message_fuzz"
  mkdir -p "$out/message-corpus"
  # Seeds: a hello, a setup of 501 over three legs, a dart at the bull, a room code and a
  # joiner ready to play.
  printf '\1\1\0\16tarvelin 1.0.0\3Ann' > "$out/message-corpus/hello"
  printf '\2\365\1\2\3\0\3\7\60\65\130\135\3Ann\3Bob\1\0\0\0\0\0\0\0' > "$out/message-corpus/setup"
  printf '\3\0\0\0\0\1\0\0\0\0\0\0\0\0\0\0\0' > "$out/message-corpus/dart"
  printf '\7\1\4club' > "$out/message-corpus/room"
  printf '\13' > "$out/message-corpus/ready"
  run message -max_len=600
fi

if want recording; then
  "$cxx" "${flags[@]}" fuzz/recording_decode_fuzz.cpp src/replay/recording.cpp \
    src/replay/replay_ticks.cpp "${result[@]}" -o "$out/recording_fuzz"
  mkdir -p "$out/recording-corpus"
  # Seed: the head of a recording at the default settings, "--take-backs", an empty setup,
  # a tick taking a dart, one letting go over the pad with a key read, and the end.
  printf 'TRVLREPL\1\0\1\0\0\0\200\2\0\0\340\1\0\0\40\0\0\0\0\0\0\0\62\0\0\0\2\0\0\0\365\1\0\0\0\0\0\0\0\0\0\0\3\0\0\0\7\0\0\0\60\0\0\0\65\0\0\0\130\0\0\0\135\0\0\0\1\14\0--take-backs\0\0\14\57\2\270\1\1\24\60\2\100\1\0\1\15\34\377\2\0\0\0' \
    > "$out/recording-corpus/seed"
  run recording -max_len=4096
fi
