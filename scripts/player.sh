#!/usr/bin/env bash
# Installs what is missing, builds the player and starts it.
#
#   scripts/player.sh [FILE...]             against the loopback services this
#                                           repository ships (no internet needed)
#   scripts/player.sh --deployed [FILE...]  against the hosts the build names
#
# The default run starts lumelo-services (every web service the player asks,
# and the HTTP live channels) on 127.0.0.1:$LUMELO_SERVICES_PORT (8710) and
# nginx's RTMP module on 127.0.0.1:1935 for the RTMP channels, points the
# player at them, and stops them again when the player ends (Ctrl-C too).
set -euo pipefail
cd "$(dirname "$0")/.."

deployed=0
args=()
for arg in "$@"; do
  if [ "$arg" = --deployed ]; then deployed=1; else args+=("$arg"); fi
done

scripts/install-deps.sh
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [ "$deployed" = 1 ]; then
  cmake --build build --target lumelo
  exec build/src/lumelo "${args[@]}"
fi
cmake --build build --target lumelo lumelo-services
exec scripts/run-with-services.sh build "${args[@]}"
