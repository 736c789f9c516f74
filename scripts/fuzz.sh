#!/usr/bin/env bash
# Builds the libFuzzer targets with clang++-14 in build/fuzz and fuzzes each for
# VEMRA_FUZZ_SECONDS (default 30), one CTest test per target; prints the executions
# of each. scripts/test.sh runs the same build as one of its suites.
#   scripts/fuzz.sh            build, fuzz, report
#   scripts/fuzz.sh --report   only print the executions of the last run
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
dir=build/fuzz

report() {
  echo "== fuzzing: executions per target (${VEMRA_FUZZ_SECONDS:-30} s each)"
  local found=0 summary
  for summary in "$dir"/fuzz/runs/*/summary.txt; do
    [ -f "$summary" ] || continue
    cat "$summary"
    found=1
  done
  [ "$found" -eq 1 ] || echo "no fuzz run in $dir"
}

if [ "${1:-}" = "--report" ]; then
  report
  exit 0
fi

export VEMRA_FUZZ_SECONDS=${VEMRA_FUZZ_SECONDS:-30}
export ASAN_OPTIONS=${ASAN_OPTIONS:-"halt_on_error=1:detect_leaks=1:strict_string_checks=1"}
export LSAN_OPTIONS=${LSAN_OPTIONS:-"suppressions=$root/scripts/lsan.supp:print_suppressions=0"}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-"halt_on_error=1:print_stacktrace=1"}

mkdir -p build
cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DVEMRA_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
cmake --build "$dir" -j "$(nproc)"
status=0
(cd "$dir" && ctest --output-on-failure -j "$(nproc)") || status=1
report
exit "$status"
