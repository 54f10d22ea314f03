#!/usr/bin/env bash
# Runs every libFuzzer target of the project for SECONDS each (default 60),
# each from its seed corpus in the repository, and fails on the first crash,
# leak, time-out or sanitizer report.
#   scripts/fuzz.sh [SECONDS]
# Needs clang and libclang-rt-14-dev (scripts/install-deps.sh). Builds in
# build-fuzz/; new inputs a run finds go to build-fuzz/corpora/<target>/, the
# repository's seeds are only read; a crashing input is kept in
# build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

# target  folder-in-build  seeds (space-separated)  dictionary  max_len
targets=(
  "url_split_fuzz|tests/online/http/fuzz|tests/online/http/fuzz/corpus/url_split_fuzz|tests/online/http/fuzz/http.dict|4096"
  "set_cookie_fuzz|tests/online/http/fuzz|tests/online/http/fuzz/corpus/set_cookie_fuzz|tests/online/http/fuzz/http.dict|4096"
  "response_headers_fuzz|tests/online/http/fuzz|tests/online/http/fuzz/corpus/response_headers_fuzz|tests/online/http/fuzz/http.dict|4096"
  "asx_fuzz|tests/streams/fuzz|tests/streams/fuzz/corpus/asx_fuzz||65536"
  "flv_metadata_fuzz|tests/streams/fuzz|tests/streams/fuzz/corpus/flv_metadata_fuzz||65536"
  "item_string_fuzz|tests/streams/fuzz|tests/streams/fuzz/corpus/item_string_fuzz||4096"
  "resolver_pages_fuzz|tests/streams/fuzz|tests/streams/fuzz/corpus/resolver_pages_fuzz||65536"
  "zevo_codecs_fuzz|tests/streams/fuzz|tests/streams/fuzz/corpus/zevo_codecs_fuzz||4096"
  "list_text_fuzz|tests/shell/fuzz|tests/shell/fuzz/corpus/list_text_fuzz||65536"
  "list_formats_fuzz|tests/shell/fuzz|tests/shell/fuzz/corpus/list_formats_fuzz|tests/shell/fuzz/list_formats.dict|20000"
  "hand_over_fuzz|tests/shell/fuzz|||65536"
  "play_page_fuzz|tests/online/fuzz|tests/online/fuzz/corpus/local-file tests/online/fuzz/corpus/media-address tests/online/fuzz/corpus/song-key||65536"
  "cover_page_fuzz|tests/online/fuzz|tests/online/fuzz/corpus/cover|tests/online/fuzz/cover.dict|65536"
  "search_pages_fuzz|tests/online/fuzz|tests/online/fuzz/search-corpus|tests/online/fuzz/search.dict|100000"
  "skin_data_fuzz|tests/skin/fuzz|build-fuzz/skin-seed|tests/skin/fuzz/skin.dict|200000"
)

names=()
for t in "${targets[@]}"; do names+=("${t%%|*}"); done

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DLUMELO_FUZZ=ON -DLUMELO_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz --target "${names[@]}" lumelo_builtin_skin
# The skin loader starts from the built-in skin.
mkdir -p build-fuzz/skin-seed
cp build-fuzz/generated/data/skin/lumelo.skn build-fuzz/skin-seed/builtin.skn

mkdir -p build-fuzz/artifacts
failed=0
for t in "${targets[@]}"; do
  IFS='|' read -r name folder seeds dict max_len <<<"$t"
  corpus=build-fuzz/corpora/$name
  mkdir -p "$corpus"
  # Seed folders are read in place; single seed files join the run's corpus.
  seed_dirs=()
  for seed in $seeds; do
    if [ -d "$seed" ]; then seed_dirs+=("$seed"); elif [ -f "$seed" ]; then cp "$seed" "$corpus/"; fi
  done
  args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" -print_final_stats=1
        -artifact_prefix=build-fuzz/artifacts/"$name"-)
  [ -n "$dict" ] && args+=(-dict="$dict")
  echo "== $name ($seconds s)"
  if ! "build-fuzz/$folder/$name" "${args[@]}" "$corpus" "${seed_dirs[@]}" >"build-fuzz/$name.log" 2>&1; then
    echo "FAIL: $name (see build-fuzz/$name.log)"
    tail -30 "build-fuzz/$name.log"
    failed=$((failed + 1))
  else
    grep -E "stat::number_of_executed_units" "build-fuzz/$name.log" || true
  fi
done
total=${#targets[@]}
echo "fuzz: $((total - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
