#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite,
# then the checks that keep the hostile-input fixes fixed:
#   - the tests that need no display, again on a build with AddressSanitizer
#     and UBSan (float-cast-overflow included), in build-asan/;
#   - every libFuzzer target for a short time on its seed corpus
#     (scripts/fuzz.sh; $LUMELO_FUZZ_SECONDS each, default 10).
# Arguments go to the first ctest run. LUMELO_QUICK_TESTS=1 skips the
# sanitizer build and the fuzzers.
set -euo pipefail
cd "$(dirname "$0")/.."
# Compiler cache entries name paths from the checkout's root, so any clone
# of the repository reuses what another one compiled.
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure -j2 "$@"

[ "${LUMELO_QUICK_TESTS:-0}" = 1 ] && exit 0

# The tests of the parsers and requesters (no window system), sanitized.
plain=(text_tests http_unit_tests http_tests streams_tests streams_net_tests wmp_logic_tests flash_logic_tests
       search_unit_tests search_tests cover_lookup_unit_tests skin_file_tests)
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMELO_SANITIZE=ON -DLUMELO_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan --target "${plain[@]}"
pattern="^($(IFS='|'; echo "${plain[*]}"))\\."
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j2 -R "$pattern" -LE "gui|xcb|mpv|dbus"

scripts/fuzz.sh "${LUMELO_FUZZ_SECONDS:-10}"
