#!/usr/bin/env bash
# The real program with every service stalled: a row whose item asks a
# service is double-clicked, and the close button is pressed while it
# waits. The windows answer meanwhile, nothing is opened, and the process
# is gone within a second of the press.
#   exit_during_resolve_test.sh PATH-TO-lumelo PATH-TO-stall_server
# Needs an X display (xvfb-run).
set -euo pipefail
program=$1
stall_server=$2
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export XDG_DATA_HOME=$work/data
port=$((20000 + RANDOM % 20000))

fail() { echo "FAIL: $*" >&2; exit 1; }
cleanup() {
  [ -n "${player:-}" ] && kill "$player" 2>/dev/null || true
  [ -n "${stall:-}" ] && kill "$stall" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

"$stall_server" --port "$port" --seconds 120 >"$work/stall.log" 2>&1 &
stall=$!
for _ in $(seq 50); do grep -q listening "$work/stall.log" 2>/dev/null && break; sleep 0.1; done

# A channel list of one row, a music key: resolving it asks the music services.
mkdir -p "$XDG_DATA_HOME/lumelo"
printf 'mp3://stalled-song\r\n' >"$XDG_DATA_HOME/lumelo/tvlist.xml"

"$program" --services "127.0.0.1:$port" >"$work/out.log" 2>&1 &
player=$!
xdotool search --sync --onlyvisible --pid "$player" --name Lumelo >/dev/null &
search=$!
for _ in $(seq 100); do kill -0 "$search" 2>/dev/null || break; sleep 0.1; done
kill -0 "$search" 2>/dev/null && { kill "$search"; fail "no window of the player appeared"; }
sleep 1

read -r main_x main_y main_w <<<"$(xdotool search --onlyvisible --name Lumelo getwindowgeometry --shell |
  awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2; print x, y, w; exit}')"
# The first row of the playlist below the main window.
xdotool mousemove $((main_x + 60)) $((main_y + 116 + 13 + 21)) click --repeat 2 --delay 60 1
for _ in $(seq 50); do grep -q "asked GET /api/links2" "$work/stall.log" && break; sleep 0.1; done
grep -q "asked GET /api/links2" "$work/stall.log" || { cat "$work/stall.log" >&2; fail "the row's music service was not asked"; }
# The stall server now holds the music service's request; the windows still
# answer: the playlist window's context menu opens and closes.
windows() { xdotool search --onlyvisible --pid "$player" 2>/dev/null | wc -l; }
before=$(windows)
xdotool mousemove $((main_x + 60)) $((main_y + 116 + 13 + 21)) click 3
for _ in $(seq 20); do [ "$(windows)" -gt "$before" ] && break; sleep 0.1; done
[ "$(windows)" -gt "$before" ] || fail "the context menu did not open while the row waits"
xdotool key Escape
kill -0 "$player" 2>/dev/null || fail "the player ended before it was closed"

# The close button sits at the main window's top right corner.
start=$(date +%s%N)
xdotool mousemove $((main_x + main_w - 7)) $((main_y + 6)) click 1
for _ in $(seq 100); do kill -0 "$player" 2>/dev/null || break; sleep 0.02; done
kill -0 "$player" 2>/dev/null && fail "the player still runs 2 s after its close button"
wait "$player" || fail "the player exited with an error"
player=
elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$elapsed" -lt 1000 ] || fail "the player took ${elapsed} ms to end"
echo "exit during a resolve: ended ${elapsed} ms after the close button; 1 passed, 0 failed"
