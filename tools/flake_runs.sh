#!/usr/bin/env bash
# Runs the release suite (ctest of an already built folder) several times in a row and
# prints one line a run: the run, its wall time, and CTest's count of failures, with
# the names of any test that failed. For finding flaky tests, by hand:
#
#   tools/flake_runs.sh BUILD_DIR RUNS [--pinned]
#
# --pinned: each run on two cores only (taskset -c 0,1, ctest -j 2) while a busy loop
# on every core of the machine competes with it; the loops are started here and ended
# by their PIDs.
set -euo pipefail
build=${1:?the build folder}
runs=${2:?how many runs}
pinned=${3:-}
busy=()
cleanup() { local p; for p in "${busy[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT
jobs=$(nproc)
runner=()
if [ "$pinned" = --pinned ]; then
  for ((i = 0; i < $(nproc --all); i++)); do
    (while :; do :; done) &
    busy+=($!)
  done
  runner=(taskset -c 0,1)
  jobs=2
fi
total_failed=0
for ((run = 1; run <= runs; run++)); do
  log=$build/flake-run-$run.log
  start=$SECONDS
  status=0
  (cd "$build" && "${runner[@]}" ctest -j "$jobs" --timeout 600 --output-on-failure) >"$log" 2>&1 ||
    status=$?
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of' "$log" | tail -n 1 || true)
  failed=$(sed -nE 's/.* ([0-9]+) tests? failed out of.*/\1/p' <<<"$line")
  failed=${failed:-?}
  names=$(sed -n '/^The following tests FAILED:/,/^Errors/p' "$log" | grep -E '^\s+[0-9]+ - ' |
    sed -E 's/^\s+[0-9]+ - //' | tr '\n' ';' || true)
  echo "run $run: $((SECONDS - start)) s, exit $status, $line${names:+ — failed: $names}"
  [ "$failed" = 0 ] || total_failed=$((total_failed + 1))
done
echo "runs with a failure: $total_failed of $runs"
[ "$total_failed" -eq 0 ]
