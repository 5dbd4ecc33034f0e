#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: scripts/test.sh [debug|asan]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
kind="${1:-debug}"
mkdir -p build
bash scripts/build.sh "$kind" > "build/$kind.build.log" 2>&1 || { tail -n 60 "build/$kind.build.log"; exit 1; }
# ctest runs the tests side by side already; the software GL driver would start a rasteriser thread
# per core in every window test on top, and on a busy machine they mostly wait on one another.
export LP_NUM_THREADS="${LP_NUM_THREADS:-1}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# A failing test runs once more before it counts: the leak checker of sanitizer builds now and then
# crashes in its own thread tracer at exit while the GL driver's threads end (the test itself passed).
ctest --test-dir "build/$kind" --output-on-failure -j "$(nproc)" --timeout 600 --repeat until-pass:2
