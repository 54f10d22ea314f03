#!/usr/bin/env bash
# Fuzzes the skin loader with libFuzzer, starting from the built-in skin.
#   scripts/fuzz-skin.sh [seconds]   (default 300)
# Needs clang and libclang-rt-14-dev (scripts/install-deps.sh). Builds in
# build-fuzz/ and keeps the corpus in build-fuzz/skin-corpus/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}

# The seed: the built-in skin as the regular build draws it.
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target lumelo_builtin_skin >/dev/null

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DLUMELO_FUZZ=ON -DLUMELO_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz --target skin_data_fuzz
mkdir -p build-fuzz/skin-corpus
cp build/generated/data/skin/lumelo.skn build-fuzz/skin-corpus/builtin.skn

build-fuzz/tests/skin/fuzz/skin_data_fuzz build-fuzz/skin-corpus \
  -dict=tests/skin/fuzz/skin.dict -max_len=200000 -timeout=10 -rss_limit_mb=4096 \
  -max_total_time="$seconds" -print_final_stats=1
