#!/usr/bin/env bash
# Builds the window's benchmark in a Release folder and runs it under Xvfb:
#   bash bench/run-frontend-bench.sh [BUILD_DIR] [benchmark options...]
# BUILD_DIR defaults to build/release; the options go to the benchmark (--benchmark_filter=...).
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build/release}"
shift || true
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
ninja -C "$dir" frontend_bench nyxor
if ! command -v xvfb-run >/dev/null; then
  echo "bench/run-frontend-bench.sh: xvfb-run is missing; install it with scripts/install-deps.sh" >&2
  exit 1
fi
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$dir/bench/frontend_bench" "$@"
