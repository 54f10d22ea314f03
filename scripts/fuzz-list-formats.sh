#!/usr/bin/env bash
# Fuzzes the M3U and PLS list reader with libFuzzer, starting from the seeds
# in tests/shell/fuzz/list-formats-corpus.
#   scripts/fuzz-list-formats.sh [seconds]   (default 300)
# Needs clang and libclang-rt-14-dev (scripts/install-deps.sh). Builds in
# build-fuzz/ and keeps the corpus in build-fuzz/list-formats-corpus/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DLUMELO_FUZZ=ON -DLUMELO_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz --target list_formats_fuzz
mkdir -p build-fuzz/list-formats-corpus
cp tests/shell/fuzz/list-formats-corpus/* build-fuzz/list-formats-corpus/

build-fuzz/tests/shell/fuzz/list_formats_fuzz build-fuzz/list-formats-corpus \
  -dict=tests/shell/fuzz/list_formats.dict -max_len=20000 -timeout=10 -rss_limit_mb=4096 \
  -max_total_time="$seconds" -print_final_stats=1
