#!/usr/bin/env bash
# The default run as a user has it: scripts/run-with-services.sh starts the
# loopback services, the RTMP server and the player as separate processes.
# The start channel must reach "Playing"; one row of each playable scheme of
# the built-in channel list is played by double-click; a screenshot is taken;
# "退出" from the tray menu ends the run and leaves no process behind.
#   default_run_test.sh SOURCE-DIR BUILD-DIR [SCREENSHOT.png]
# Needs an X display with room for the windows (xvfb-run) and a session bus
# (dbus-run-session): the player's state is read over MPRIS.
set -euo pipefail
source_dir=$1
build=$2
screenshot=${3:-}
work=$(mktemp -d)
# A runtime folder of its own: a player the user runs must not take this one over.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export XDG_DATA_HOME=$work/data
export LUMELO_SERVICES_PORT=$((20000 + RANDOM % 20000))

fail() { echo "FAIL: $*" >&2; exit 1; }
cleanup() {
  [ -n "${tray:-}" ] && kill "$tray" 2>/dev/null || true
  [ -n "${run:-}" ] && kill "$run" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mpris() {
  dbus-send --session --print-reply=literal --dest=org.mpris.MediaPlayer2.lumelo /org/mpris/MediaPlayer2 "$@" 2>/dev/null
}
status() { mpris org.freedesktop.DBus.Properties.Get string:org.mpris.MediaPlayer2.Player string:PlaybackStatus | awk '{print $NF}'; }
wait_status() {  # STATUS SECONDS
  for _ in $(seq $(( $2 * 10 ))); do [ "$(status)" = "$1" ] && return 0; sleep 0.1; done
  return 1
}

trayer --edge top --align right --widthtype pixel --width 100 --height 24 >/dev/null 2>&1 &
tray=$!
sleep 1

# A session of its own, so that every process of the run can be found.
setsid "$source_dir/scripts/run-with-services.sh" "$build" >"$work/run.log" 2>&1 &
run=$!

wait_status Playing 40 || { tail -20 "$work/run.log" >&2; fail "the start channel did not reach Playing"; }
echo "start channel: Playing"

# The playlist lies below the main window; its list's first row starts 13
# pixels into it. The rows of the built-in list, by scheme, in list order.
read -r main_x main_y <<<"$(xdotool search --onlyvisible --name Lumelo getwindowgeometry --shell | awk -F= '/^X=/{x=$2} /^Y=/{y=$2; print x, y; exit}')"
list_x=$((main_x + 60))
list_top=$((main_y + 116 + 13))
declare -A first_row=([wty]=0 [yxd]=40 [cmp]=72 [rtmp]=153 [http]=213)
for scheme in wty yxd cmp rtmp http; do
  row=${first_row[$scheme]}
  mpris org.mpris.MediaPlayer2.Player.Stop >/dev/null
  wait_status Stopped 5 || fail "Stop did not stop the player"
  # Select the first row, then walk down to the wanted one: the list keeps
  # the selection in view at its bottom edge.
  xdotool mousemove "$list_x" $((list_top + 21)) click 1
  xdotool key Home
  for _ in $(seq "$row"); do xdotool key --delay 0 Down; done
  if [ "$row" -lt 9 ]; then y=$((list_top + row * 42 + 21)); else y=$((list_top + 377 - 21)); fi
  xdotool mousemove "$list_x" "$y" click --repeat 2 --delay 60 1
  wait_status Playing 20 || { tail -20 "$work/run.log" >&2; fail "the $scheme row ($row) did not play"; }
  echo "$scheme row $row: Playing"
done

if [ -n "$screenshot" ]; then
  import -window root -crop 860x600+40+40 "$screenshot" || true
fi

# Quit from the tray icon's menu: its last item is "退出".
width=$(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1] }')
xdotool mousemove $((width - 12)) 12 click 3
sleep 1
xdotool key Up
sleep 0.3
xdotool key Return
for _ in $(seq 100); do kill -0 "$run" 2>/dev/null || break; sleep 0.1; done
kill -0 "$run" 2>/dev/null && fail "the run goes on after 退出"
session=$run
run=
sleep 0.5
left=$(pgrep -a -s "$session" || true)
[ -z "$left" ] || fail "processes of the run are left: $left"
echo "default run: 1 passed, 0 failed"
