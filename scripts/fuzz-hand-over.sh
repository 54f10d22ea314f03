#!/usr/bin/env bash
# Fuzzes the reader of the message a later start hands the running player.
#   scripts/fuzz-hand-over.sh [seconds]   (default 120)
# Needs clang and libclang-rt-14-dev (scripts/install-deps.sh). Builds in
# build-fuzz/ and keeps the corpus in build-fuzz/hand-over-corpus/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-120}

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DLUMELO_FUZZ=ON -DLUMELO_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz --target hand_over_fuzz
mkdir -p build-fuzz/hand-over-corpus
# A seed frame with two targets.
printf 'LUMELO-OPEN1\0\0\0\x0e/a.mp3\0/music\0' > build-fuzz/hand-over-corpus/two-targets

build-fuzz/tests/shell/fuzz/hand_over_fuzz build-fuzz/hand-over-corpus \
  -max_len=4096 -timeout=10 -max_total_time="$seconds" -print_final_stats=1
