#!/usr/bin/env bash
# Installs every Debian package the player, its tests and benchmarks need.
# Idempotent: a machine that already has them all skips apt entirely.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libqt6svg6
  qt6-multimedia-dev qt6-webengine-dev qt6-l10n-tools
  # libjack must come with libmpv-dev on one line, or apt swaps the JACK library
  libmpv-dev libjack-jackd2-dev
  libcurl4-openssl-dev libpcre2-dev libssl-dev libpsl-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  ffmpeg mpv
  fonts-wqy-microhei fonts-noto-cjk
  xvfb xauth x11-utils libgl1-mesa-dri
  # the program test clicks its tray icon in a real tray
  xdotool trayer
  # the default run: RTMP channels through nginx's RTMP module
  nginx-light libnginx-mod-rtmp
  gstreamer1.0-plugins-good gstreamer1.0-plugins-ugly gstreamer1.0-libav
  qt6-gtk-platformtheme
  # a private session bus for the MPRIS tests; the desktop entry's checker;
  # dpkg-shlibdeps for the Debian package (scripts/package.sh)
  dbus desktop-file-utils dpkg-dev
  # libFuzzer for the skin loader's fuzz target (scripts/fuzz-skin.sh)
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
