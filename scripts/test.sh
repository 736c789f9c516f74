#!/usr/bin/env bash
# Installs what is missing, builds Vemra and runs the whole test suite twice: as
# shipped, and under AddressSanitizer and UndefinedBehaviorSanitizer. Also compiles
# the display-free logic with clang++-14. Ends with one summary line.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/install-deps.sh

jobs=$(nproc)
# Sanitizer reports end the process with an error, so a report fails its test;
# leaks inside Qt, fontconfig and the system libraries are listed, with reasons, in
# the suppression file, as are AddressSanitizer's false reports inside system
# libraries. Exported before any build: test discovery runs the binaries.
export ASAN_OPTIONS="abort_on_error=0:halt_on_error=1:detect_leaks=1:strict_string_checks=1:suppressions=$root/scripts/asan.supp"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

passed=0
failed=0
skipped=0
skipped_tests=()  # "suite: test" for each test CTest did not run
run_suite() {  # name, build dir, extra cmake arguments...
  local name=$1 dir=$2
  shift 2
  echo "== $name: configure and build in $dir"
  cmake -S . -B "$dir" -G Ninja "$@" >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; return 1; }
  cmake --build "$dir" -j "$jobs"
  echo "== $name: tests"
  local log="$dir/ctest.log" status=0
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 600) 2>&1 | tee "$log" || status=1
  local line
  line=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1 || true)
  if [ -z "$line" ]; then
    echo "$name: no test summary"; failed=$((failed + 1)); return 0
  fi
  local total bad
  total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")
  bad=$(sed -E 's/.* ([0-9]+) tests? failed.*/\1/' <<<"$line")
  if [ "$total" -eq 0 ]; then echo "$name: ran no test"; failed=$((failed + 1)); fi
  # CTest counts a skipped test among those passed and names it under "The following
  # tests did not run:" as "  N - NAME (Skipped)"; a disabled one is named there too,
  # but is not in the total.
  local test reason skips=0
  while IFS=$'\t' read -r test reason; do
    [ -n "$test" ] || continue
    skipped_tests+=("$name: $test")
    skipped=$((skipped + 1))
    if [ "$reason" = Skipped ]; then skips=$((skips + 1)); fi
  done < <(sed -n '/^The following tests did not run:$/,/^$/p' "$log" |
    sed -nE 's/^[[:space:]]*[0-9]+ - (.*) \((Skipped|Disabled)\)$/\1\t\2/p')
  passed=$((passed + total - bad - skips))
  failed=$((failed + bad))
  [ "$status" -eq 0 ] || [ "$bad" -gt 0 ] || failed=$((failed + 1))
}

mkdir -p build
run_suite "shipped" build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_suite "sanitizers" build/sanitize -DCMAKE_BUILD_TYPE=Debug -DVEMRA_SANITIZE=ON -DVEMRA_BUILD_BENCH=OFF

# Fuzzing: each libFuzzer target is one CTest test of a clang++-14 build that fuzzes
# for VEMRA_FUZZ_SECONDS (default 30); scripts/fuzz.sh runs the same on its own.
export VEMRA_FUZZ_SECONDS=${VEMRA_FUZZ_SECONDS:-30}
run_suite "fuzzing" build/fuzz -DCMAKE_CXX_COMPILER=clang++-14 -DVEMRA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
bash scripts/fuzz.sh --report

echo "== clang++-14: the display-free logic"
if cmake -S . -B build/clang -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DVEMRA_LOGIC_ONLY=ON \
     -DCMAKE_BUILD_TYPE=Debug >build/clang.configure.log 2>&1 &&
   cmake --build build/clang -j "$jobs" --target vemra_logic vemra_calendar vemra_calendar_use; then
  passed=$((passed + 1))
  echo "clang++-14: vemra_logic compiles"
else
  failed=$((failed + 1))
  echo "clang++-14: vemra_logic does not compile"
fi

echo
if [ "$skipped" -gt 0 ]; then
  echo "Skipped tests (their reasons are in each build's Testing/Temporary/LastTest.log):"
  printf '  %s\n' "${skipped_tests[@]}"
fi
echo "Summary: $passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]
