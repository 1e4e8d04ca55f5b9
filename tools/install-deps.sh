#!/usr/bin/env bash
# Installs the Debian packages the build needs, and only those that are missing, so a
# machine that already has them never waits on the network.
set -euo pipefail

packages=(
  cmake ninja-build python3 g++ clang libclang-rt-14-dev clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev libjpeg62-turbo-dev libgif-dev libsdl2-dev
  libmpg123-dev libmp3lame-dev libavformat-dev libavcodec-dev libswresample-dev libswscale-dev libavutil-dev
  liblz4-dev xvfb xauth xdotool imagemagick ccache lld
  libfreetype-dev libfontconfig-dev fonts-liberation2 fonts-vlgothic
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
