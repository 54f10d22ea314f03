#!/usr/bin/env bash
# Fuzzes the search flows' page cutters with libFuzzer, starting from the
# seeds in tests/online/fuzz/search-corpus.
#   scripts/fuzz-search.sh [seconds]   (default 300)
# Needs clang and libclang-rt-14-dev (scripts/install-deps.sh). Builds in
# build-fuzz/ and keeps the corpus in build-fuzz/search-corpus/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DLUMELO_FUZZ=ON -DLUMELO_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz --target search_pages_fuzz
mkdir -p build-fuzz/search-corpus
cp tests/online/fuzz/search-corpus/* build-fuzz/search-corpus/

build-fuzz/tests/online/fuzz/search_pages_fuzz build-fuzz/search-corpus \
  -dict=tests/online/fuzz/search.dict -max_len=100000 -timeout=10 -rss_limit_mb=4096 \
  -max_total_time="$seconds" -print_final_stats=1
