#!/usr/bin/env bash
# The real program, started as a user starts it on an X display with a
# system tray: the first run writes its files, the main window and the tray
# icon appear, and "退出" from the tray icon's menu ends the process and
# takes the icon down.
#   tray_quit_test.sh PATH-TO-lumelo     (under xvfb-run, screen 1280x1024)
set -euo pipefail
program=$1
work=$(mktemp -d)
cleanup() {
  [ -n "${tray:-}" ] && kill "$tray" 2>/dev/null || true
  [ -n "${player:-}" ] && kill "$player" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

trayer --edge top --align right --widthtype pixel --width 100 --height 24 >/dev/null 2>&1 &
tray=$!
sleep 1

XDG_DATA_HOME=$work/data "$program" >"$work/out.log" 2>&1 &
player=$!

xdotool search --sync --onlyvisible --pid "$player" >/dev/null &
search=$!
for _ in $(seq 100); do kill -0 "$search" 2>/dev/null || break; sleep 0.1; done
kill -0 "$search" 2>/dev/null && { kill "$search"; fail "no window of the player appeared"; }

[ -s "$work/data/lumelo/lumelo.skn" ] || fail "lumelo.skn was not written"
[ -s "$work/data/lumelo/tvlist.xml" ] || fail "tvlist.xml was not written"

# The tray icon sits at the right end of the panel.
width=$(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1] }')
icon_x=$((width - 12))
sleep 1
before=$(xwininfo -root -tree | grep -c '"Lumelo"' || true)
xdotool mousemove "$icon_x" 12 click 3
sleep 1
xdotool key Up
sleep 0.3
xdotool key Return

for _ in $(seq 50); do kill -0 "$player" 2>/dev/null || break; sleep 0.1; done
kill -0 "$player" 2>/dev/null && fail "the player still runs after 退出"
wait "$player" || fail "the player exited with an error"
player=
[ "$before" -gt 0 ] || fail "no window named Lumelo before quitting"
after=$(xwininfo -root -tree | grep -c '"Lumelo"' || true)
[ "$after" -eq 0 ] || fail "windows of the player are left ($before before, $after after)"
echo "tray quit: 1 passed, 0 failed"
