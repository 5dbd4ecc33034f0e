#!/usr/bin/env bash
# Prints the app's costs beside a minimal SDL2 + OpenGL 3.3 program's (bench/floor/), measured in
# the same run under Xvfb at 1280 x 720, median of five runs:
#   bash bench/run-floor-table.sh [BUILD_DIR] [--runs N] [--quick]
# BUILD_DIR defaults to build/release (configured as a Release build when it has none yet).
# It takes about five minutes; run it on a quiet machine (it prints the load average).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build/release
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then dir="$1"; shift; fi
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
ninja -C "$dir" nyxor nyxor-floor frontend_bench rules_bench >/dev/null
if ! command -v xvfb-run >/dev/null; then
  echo "bench/run-floor-table.sh: xvfb-run is missing; install it with scripts/install-deps.sh" >&2
  exit 1
fi
xvfb-run -a -s "-screen 0 2560x1440x24 -nolisten tcp" python3 bench/floor/table.py "$dir" "$@"
