#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: scripts/test.sh [all|debug|asan]
#   all (the default): every test under the address and undefined-behaviour sanitizers, then the
#       one that counts the authoring tool's instructions (valgrind cannot run a sanitized program)
#       on the unsanitized tool;
#   debug, asan: every test in that build alone (debug compiles fastest while working).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
kind="${1:-all}"
mkdir -p build
if [ "$kind" = all ]; then
  bash "$0" asan
  bash scripts/build.sh debug nyxor-author > build/debug.build.log 2>&1 || { tail -n 60 build/debug.build.log; exit 1; }
  ctest --test-dir build/debug -R '^robustness[.]import-work$' --output-on-failure --timeout 600
  exit 0
fi
bash scripts/build.sh "$kind" > "build/$kind.build.log" 2>&1 || { tail -n 60 "build/$kind.build.log"; exit 1; }
# ctest runs the tests side by side already; the software GL driver would start a rasteriser thread
# per core in every window test on top, and on a busy machine they mostly wait on one another.
export LP_NUM_THREADS="${LP_NUM_THREADS:-1}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# A failing test runs once more before it counts: the leak checker of sanitizer builds now and then
# crashes in its own thread tracer at exit while the GL driver's threads end (the test itself passed).
ctest --test-dir "build/$kind" --output-on-failure -j "$(nproc)" --timeout 600 --repeat until-pass:2
