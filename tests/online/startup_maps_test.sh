#!/usr/bin/env bash
# The program as a user starts it: until the web page view is first shown,
# no library of Qt WebEngine is mapped into the process; switching the
# video window on (its first view is the web page) maps the browser's module.
#   startup_maps_test.sh PATH-TO-lumelo     (under xvfb-run, screen 1280x1024)
set -euo pipefail
program=$1
work=$(mktemp -d)
cleanup() {
  [ -n "${player:-}" ] && kill "$player" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
mapped() { grep -c "$1" "/proc/$player/maps" || true; }

# A runtime folder of its own: a player already running elsewhere would
# otherwise take this start over.
mkdir -m 700 "$work/run"
XDG_RUNTIME_DIR=$work/run XDG_DATA_HOME=$work/data LUMELO_STARTUP_TRACE=1 "$program" >"$work/out.log" 2>&1 &
player=$!

# Fully up: painted, and the players' module loaded beside the first paint.
up() { grep -q "lumelo-trace windows-painted" "$work/out.log" && grep -q "lumelo-trace players-ready" "$work/out.log"; }
for _ in $(seq 200); do up && break; sleep 0.1; done
grep -q "lumelo-trace windows-painted" "$work/out.log" || fail "the windows were not painted"
grep -q "lumelo-trace players-ready" "$work/out.log" || fail "the players did not load"
sleep 1

[ "$(mapped lumelo_players.so)" -gt 0 ] || fail "the players' module is not in the process's maps"
[ "$(mapped libQt6WebEngine)" -eq 0 ] || fail "Qt WebEngine is mapped before the web page view was shown"
[ "$(mapped lumelo_webview.so)" -eq 0 ] || fail "the web view's module is mapped before the web page view was shown"

# The main window (275 x 116 with its skin) and its video window switch,
# where the skin puts it.
main=
for id in $(xdotool search --onlyvisible --pid "$player"); do
  size=$(xdotool getwindowgeometry "$id" | awk '/Geometry:/ { print $2 }')
  [ "$size" = "275x116" ] && main=$id
done
[ -n "$main" ] || fail "no main window"
xdotool mousemove --window "$main" 215 63 click 1

for _ in $(seq 300); do [ "$(mapped lumelo_webview.so)" -gt 0 ] && break; sleep 0.1; done
[ "$(mapped lumelo_webview.so)" -gt 0 ] || fail "showing the web page view did not load the web view's module"
[ "$(mapped libQt6WebEngineCore)" -gt 0 ] || fail "Qt WebEngine is not mapped with the web view's module"
kill -0 "$player" 2>/dev/null || fail "the player ended"
echo "startup maps: 1 passed, 0 failed"
