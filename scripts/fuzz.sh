#!/usr/bin/env bash
# Builds the fuzz targets with clang in build/fuzz and runs each for a fixed time:
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
# Fails on a crash, a hang (an input that runs longer than 5 s), a leak or a sanitizer report; the
# input that caused it is kept as build/fuzz/artifacts/TARGET-*. Inputs found on the way are kept
# in build/fuzz/corpus/TARGET; the seeds in fuzz/corpus/TARGET are only read.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-8}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(text_cells board_import loka scene_loader script_runner seen_stories stored_date command_line font_loader sprite_atlas)

dir=build/fuzz
mkdir -p "$dir"
# Optimised a little, with line tables for the reports: the targets run for a fixed time, and the
# build is most of this script's processor time.
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DNYXOR_FUZZ=ON -DNYXOR_SANITIZE=ON -DNYXOR_TESTS=OFF -DNYXOR_BENCH=OFF -DNYXOR_WINDOW=OFF \
  > "$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
ninja -C "$dir" -j "$(nproc)" fuzz_targets > "$dir.build.log" 2>&1 || { tail -n 60 "$dir.build.log"; exit 1; }

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
status=0
for t in "${targets[@]}"; do
  work="$dir/corpus/$t"
  mkdir -p "$work" "$dir/artifacts"
  dict=()
  [ -f "fuzz/dict/$t.dict" ] && dict=(-dict="fuzz/dict/$t.dict")
  echo "== fuzz_$t for ${seconds}s"
  if "$dir/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$dir/artifacts/$t-" "${dict[@]}" "$work" "fuzz/corpus/$t" > "$dir/$t.log" 2>&1; then
    grep -E "^stat::number_of_executed_units|^Done" "$dir/$t.log" || true
  else
    status=1
    echo "fuzz_$t failed; the input is in $dir/artifacts/:"
    tail -n 40 "$dir/$t.log"
  fi
done
exit $status
