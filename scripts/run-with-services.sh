#!/usr/bin/env bash
# Runs a built player against the loopback services: lumelo-services for
# every web service and the HTTP channels, nginx's RTMP module for the RTMP
# channels (each channel fed on demand by ffmpeg looping a programme), and
# stops them all when the player ends.
#   scripts/run-with-services.sh BUILD-DIR [PLAYER ARGUMENTS...]
# The services' port is $LUMELO_SERVICES_PORT (default 8710); it is kept from
# run to run because the channel list written at the first run names it.
set -euo pipefail
build=$1
shift
port=${LUMELO_SERVICES_PORT:-8710}
rtmp_port=1935
work=$(mktemp -d "${TMPDIR:-/tmp}/lumelo-run.XXXXXX")
pids=()

stop_all() {
  trap - EXIT INT TERM
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Web services and HTTP channels.
"$build/services/lumelo-services" --port "$port" >"$work/services.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  grep -q "serving on" "$work/services.log" 2>/dev/null && break
  kill -0 "${pids[0]}" 2>/dev/null || { cat "$work/services.log" >&2; exit 1; }
  sleep 0.1
done
grep -q "serving on" "$work/services.log" || { echo "lumelo-services did not start" >&2; exit 1; }
media=$(sed -n 's/^lumelo-services: media in //p' "$work/services.log")

# RTMP channels: nginx, as the user running this, with its files in $work.
rtmp_module=$(ls /usr/lib/nginx/modules/ngx_rtmp_module.so 2>/dev/null || true)
if command -v nginx >/dev/null && [ -n "$rtmp_module" ]; then
  feed="ffmpeg -nostdin -v error -re -stream_loop -1 -i $media/live.flv -c copy -f flv rtmp://127.0.0.1:$rtmp_port/\$app/\$name"
  cat >"$work/nginx.conf" <<CONF
load_module $rtmp_module;
daemon off;
master_process off;
worker_processes 1;
pid $work/nginx.pid;
error_log $work/nginx-error.log warn;
events { worker_connections 256; }
rtmp {
  access_log off;
  server {
    listen 127.0.0.1:$rtmp_port;
    application live { live on; exec_pull $feed; }
    application tlive12 { live on; exec_pull $feed; }
    application tlive17 { live on; exec_pull $feed; }
  }
}
CONF
  nginx -c "$work/nginx.conf" -p "$work" -e "$work/nginx-error.log" >/dev/null 2>&1 &
  pids+=($!)
else
  echo "nginx with its RTMP module is missing: the RTMP channels will not play" >&2
fi

"$build/src/lumelo" --services "127.0.0.1:$port" "$@" &
player=$!
pids+=("$player")
wait "$player"
