#!/usr/bin/env bash
# Fuzzes the picture check (src/loading/tga_check.cpp) with libFuzzer for a bounded time.
#   scripts/fuzz.sh [seconds]     (default 60)
# Needs clang with its fuzzing runtime: apt-get install -y clang libclang-rt-14-dev.
# Builds into build-fuzz/ with its own compiler line (not part of CMake or the test
# command); the corpus grows in build-fuzz/corpus and crashes land in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
out=build-fuzz
mkdir -p "$out/corpus"
cxx="${CXX_FUZZ:-clang++}"
"$cxx" -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Isrc fuzz/tga_check_fuzz.cpp src/loading/tga_check.cpp -o "$out/tga_check_fuzz"

# Seeds: a small uncompressed picture and a small RLE one, written byte by byte.
seed() { printf "$2" > "$out/corpus/$1"; }
seed raw32 '\0\0\2\0\0\0\0\0\0\0\0\0\2\0\1\0\40\40\1\2\3\4\5\6\7\10'
seed rle24 '\0\0\12\0\0\0\0\0\0\0\0\0\3\0\1\0\30\40\202\1\2\3'
seed map8 '\0\1\1\0\0\2\0\30\0\0\0\0\1\0\1\0\10\40\1\2\3\4\5\6\1'

cd "$out"
./tga_check_fuzz -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 corpus
