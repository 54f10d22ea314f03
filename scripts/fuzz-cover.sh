#!/usr/bin/env bash
# Fuzzes the cover lookup's parsers (the catalogue site's result page and
# the search text) with libFuzzer, starting from the seeds in
# tests/online/fuzz/corpus/cover.
#   scripts/fuzz-cover.sh [seconds]   (default 300)
# Needs clang and libclang-rt-14-dev (scripts/install-deps.sh). Builds in
# build-fuzz/ and keeps the corpus in build-fuzz/cover-corpus/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DLUMELO_FUZZ=ON -DLUMELO_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz --target cover_page_fuzz
mkdir -p build-fuzz/cover-corpus
cp tests/online/fuzz/corpus/cover/* build-fuzz/cover-corpus/

build-fuzz/tests/online/fuzz/cover_page_fuzz build-fuzz/cover-corpus \
  -dict=tests/online/fuzz/cover.dict -max_len=65536 -timeout=10 -rss_limit_mb=4096 \
  -max_total_time="$seconds" -print_final_stats=1
