#!/usr/bin/env bash
# Start-up of the player against Audacious and against the memory floor (a
# bare Qt window with one libmpv instance), all measured the same way from
# outside by bench/startup_probe on a private Xvfb display:
#   - exec until the first top-level window is mapped (all programs);
#   - exec until "windows-painted" and "players-ready" (the player's own
#     LUMELO_STARTUP_TRACE milestones);
#   - the process's PSS 3 s after the last of these.
# The player runs with its services down (the build's default hosts, which
# do not resolve here) and stalled (a second build whose hosts all point at
# a loopback server that accepts and never answers), each as a first run
# (fresh XDG_DATA_HOME / XDG_CONFIG_HOME) and a second run (files kept
# from an earlier run). Runs are interleaved, one round of every variant at
# a time, after one uncounted warm-up round.
#
#   bench/startup_bench.sh [RUNS]          (10 by default)
#
# Environment: BUILD_DIR (build), STALL_BUILD_DIR (build-stalled),
# STALL_PORT (47811), KEEP_WORK=1 keeps the work folder with every log.
# Installs Audacious with apt-get when it is missing (needs root); the
# project's own dependencies never include it.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-${RUNS:-10}}
build=${BUILD_DIR:-$root/build}
stall_build=${STALL_BUILD_DIR:-$root/build-stalled}
port=${STALL_PORT:-47811}
build_type=RelWithDebInfo

say() { echo "startup_bench: $*" >&2; }

# --- Builds -----------------------------------------------------------------
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=$build_type >/dev/null
cmake --build "$build" --target lumelo lumelo_players startup_probe floor_qt_mpv stall_server >/dev/null
if [ ! -x "$build/bench/startup_probe" ]; then
  say "startup_probe was not built (xcb development files missing?)"
  exit 1
fi

# The program has no run-time setting for its service hosts: they are the
# deployment's build settings. The stalled variant is the same source built
# with every service host at the stalling server.
stall_defs=()
for h in LIVE_ADDRESS_HOST LIVE_TV_HOST PRODUCT_WEB_HOST HTTP_STREAM_SERVER MUSIC_VIDEO_HOST DJ_SITE_HOST \
         MUSIC_BOX_HOST MUSIC_SEARCH_HOST VIDEO56_INFO_HOST QQ_ADDRESS_HOST VIDEO_SEARCH_HOST ADDRESS_PARSE_HOST \
         MAIN_VIDEO_HOST SECOND_VIDEO_HOST THIRD_VIDEO_HOST ADDRESS_SCRIPT_HOST CATALOGUE_HOST; do
  stall_defs+=("-DLUMELO_$h=127.0.0.1:$port")
done
for s in RTSP RTMP MMS; do stall_defs+=("-DLUMELO_${s}_STREAM_SERVER=127.0.0.1"); done
cmake -S "$root" -B "$stall_build" -G Ninja -DCMAKE_BUILD_TYPE=$build_type \
  -DLUMELO_BUILD_TESTS=OFF -DLUMELO_BUILD_BENCH=OFF "${stall_defs[@]}" >/dev/null
cmake --build "$stall_build" --target lumelo lumelo_players >/dev/null

# --- Audacious, for the benchmark only --------------------------------------
if ! command -v audacious >/dev/null; then
  if [ "$(id -u)" -ne 0 ]; then
    say "Audacious is missing and installing it needs root"
    exit 1
  fi
  say "installing audacious (for this benchmark only)"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >/dev/null
  apt-get install -y -qq --no-install-recommends audacious >/dev/null
fi
command -v python3 >/dev/null || { say "python3 is needed for the table"; exit 1; }

# --- Xvfb and the stalling server -------------------------------------------
work=$(mktemp -d /tmp/lumelo-startup-bench.XXXXXX)
xvfb_pid=
stall_pid=
cleanup() {
  [ -n "$stall_pid" ] && kill "$stall_pid" 2>/dev/null && wait "$stall_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  if [ "${KEEP_WORK:-0}" = 1 ]; then say "logs kept in $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

display=
for n in $(seq 70 199); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=:$n; break; fi
done
[ -n "$display" ] || { say "no free X display"; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo -display "$display" >/dev/null 2>&1 || { say "Xvfb did not start on $display"; exit 1; }

"$build/bench/stall_server" --port "$port" --seconds 3600 >"$work/stall.log" 2>&1 &
stall_pid=$!
for _ in $(seq 50); do grep -qs listening "$work/stall.log" && break; sleep 0.1; done
grep -qs listening "$work/stall.log" || { say "the stalling server cannot listen on port $port (STALL_PORT)"; exit 1; }

export DISPLAY=$display
export XDG_RUNTIME_DIR=$work/runtime XDG_CACHE_HOME=$work/cache
mkdir -p -m 700 "$XDG_RUNTIME_DIR" "$XDG_CACHE_HOME"
unset QT_QPA_PLATFORM

# --- Runs -------------------------------------------------------------------
variants=(floor audacious-first audacious-second down-first down-second stalled-first stalled-second)

# run VARIANT ROUND: one probe run; appends "VARIANT probe-output" to results.
run() {
  local variant=$1 round=$2 home trace=() program=()
  case $variant in
    *-first) home=$work/home/$variant-$round ;;
    *) home=$work/home/$variant ;;
  esac
  mkdir -p "$home/data" "$home/config"
  case $variant in
    floor) program=("$build/bench/floor_qt_mpv") ;;
    audacious-*) program=(audacious) ;;
    down-*) program=("$build/src/lumelo"); trace=(--trace) ;;
    stalled-*) program=("$stall_build/src/lumelo"); trace=(--trace) ;;
  esac
  local line
  line=$(XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config LUMELO_STARTUP_TRACE=1 \
         "$build/bench/startup_probe" "${trace[@]}" --pss-delay-ms 3000 --timeout-ms 30000 \
         --log "$work/$variant.log" -- "${program[@]}") || say "$variant round $round: probe failed ($line)"
  [ "$round" = warm-up ] || echo "$variant $line" >>"$work/results"
}

say "display $display, stalling server on 127.0.0.1:$port, $runs runs of each: ${variants[*]}"
say "load before: $(uptime)"
for v in "${variants[@]}"; do run "$v" warm-up; done
for r in $(seq "$runs"); do
  for v in "${variants[@]}"; do run "$v" "$r"; done
done
load_after=$(uptime)

# --- Table ------------------------------------------------------------------
python3 - "$work/results" "$load_after" <<'EOF'
import statistics, sys

rows = {}
for line in open(sys.argv[1]):
    variant, *fields = line.split()
    values = dict(f.split("=", 1) for f in fields)
    rows.setdefault(variant, []).append(values)

def series(variant, key, scale=1.0):
    out = []
    for values in rows.get(variant, []):
        v = values.get(key, "-")
        if v not in ("-", "-1"):
            out.append(float(v) * scale)
    return out

def cell(xs, fmt="{:.0f}"):
    if not xs:
        return "-"
    return (fmt + " [" + fmt + "-" + fmt + "]").format(statistics.median(xs), min(xs), max(xs))

def median(variant, key, scale=1.0):
    xs = series(variant, key, scale)
    return statistics.median(xs) if xs else None

names = {
    "floor": "floor: Qt window + libmpv",
    "audacious-first": "Audacious, first run",
    "audacious-second": "Audacious, second run",
    "down-first": "lumelo, services down, first run",
    "down-second": "lumelo, services down, second run",
    "stalled-first": "lumelo, services stalled, first run",
    "stalled-second": "lumelo, services stalled, second run",
}
print()
print("median [min-max] of each variant's runs; times in ms from exec; memory 3 s after start-up (RSS, USS: medians)")
header = ("variant", "runs", "first map", "windows-painted", "players-ready", "PSS MB", "RSS MB", "USS MB")
row = "{:<38} {:>4}  {:<17} {:<17} {:<17} {:<17} {:<8} {:<8}"
print(row.format(*header))
for variant, name in names.items():
    mb = lambda key: median(variant, key, 1 / 1024)
    print(row.format(
        name, len(rows.get(variant, [])), cell(series(variant, "map_ms")), cell(series(variant, "painted_ms")),
        cell(series(variant, "ready_ms")), cell(series(variant, "pss_kb", 1 / 1024), "{:.1f}"),
        f"{mb('rss_kb'):.1f}" if mb("rss_kb") else "-", f"{mb('uss_kb'):.1f}" if mb("uss_kb") else "-"))

print()
print("start-up ratios, lumelo median / Audacious median first map (target <= 0.90):")
for run in ("first", "second"):
    audacious = median(f"audacious-{run}", "map_ms")
    for services in ("down", "stalled"):
        v = f"{services}-{run}"
        parts = []
        for key, label in (("map_ms", "first map"), ("painted_ms", "windows-painted"), ("ready_ms", "players-ready")):
            m = median(v, key)
            parts.append(f"{label} {m / audacious:.2f}" if m is not None and audacious else f"{label} -")
        print(f"  {run} run, services {services:<8} " + "   ".join(parts))

print()
floor = median("floor", "pss_kb", 1 / 1024)
print(f"idle PSS over the floor ({floor:.1f} MB; target <= +10 MB):" if floor else "idle PSS over the floor: -")
for v in ("down-first", "down-second", "stalled-first", "stalled-second"):
    m = median(v, "pss_kb", 1 / 1024)
    if m is not None and floor:
        print(f"  {names[v]:<38} {m:.1f} MB  = floor {m - floor:+.1f} MB")
audacious = median("audacious-first", "pss_kb", 1 / 1024)
if audacious:
    print(f"  (Audacious, first run: {audacious:.1f} MB)")
print()
print("load after:", sys.argv[2].strip())
EOF
