#!/usr/bin/env bash
# Configures and builds one build folder: scripts/build.sh [release|debug|asan] [TARGET...]
# (no targets: everything, tests and benchmarks included)
set -euo pipefail
cd "$(dirname "$0")/.."
kind="${1:-release}"
shift || true
case "$kind" in
  release) dir=build/release; flags=(-DCMAKE_BUILD_TYPE=Release) ;;
  debug)   dir=build/debug;   flags=(-DCMAKE_BUILD_TYPE=Debug) ;;
  # Sanitizer reports need only file and line: line tables alone compile faster and link binaries
  # a fraction of the size of full debugging information.
  asan)    dir=build/asan;    flags=(-DCMAKE_BUILD_TYPE=Debug -DNYXOR_SANITIZE=ON
                                     "-DCMAKE_CXX_FLAGS_DEBUG=-g1" "-DCMAKE_C_FLAGS_DEBUG=-g1") ;;
  *) echo "scripts/build.sh: unknown build kind '$kind' (release, debug or asan)" >&2; exit 2 ;;
esac
# A compiler cache, where the machine has one, makes rebuilds of several checkouts cheap.
if command -v ccache > /dev/null; then
  flags+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # hits across checkouts in other folders, and with the precompiled headers
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
fi
mkdir -p build
cmake -S . -B "$dir" -G Ninja "${flags[@]}" > "$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
ninja -C "$dir" -j "$(nproc)" "$@"
