#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Nyxor need, when missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config git
  libsqlite3-dev nlohmann-json3-dev libstb-dev libsodium-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libcairo2-dev
  libopencv-core-dev libopencv-imgproc-dev libopencv-imgcodecs-dev libopencv-features2d-dev
  libopencv-flann-dev libopencv-calib3d-dev libopencv-video-dev libopencv-videoio-dev
  xvfb xauth python3-pil valgrind
  clang libclang-rt-14-dev
  emscripten chromium libgl-dev
  vorbis-tools pngquant python3-fonttools xdotool
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# npm drives the browser test (scripts/web.sh test); a node from elsewhere may bring its own npm.
command -v npm > /dev/null || missing+=(npm)

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser test's driver (playwright-core, which drives Debian's chromium; no browser of its
# own is downloaded), at the versions of tests/web/package-lock.json.
cd "$(dirname "$0")/.."
[ -d tests/web/node_modules/playwright-core ] || npm ci --prefix tests/web --no-audit --no-fund
