#!/usr/bin/env bash
# Fuzzes one target for VEMRA_FUZZ_SECONDS (default 30) from its committed seeds and
# prints its executions. CTest runs it once per target (see fuzz/CMakeLists.txt).
# Usage: run_target.sh NAME BINARY SEED_DIR WORK_DIR
set -uo pipefail
name=$1 binary=$2 seeds=$3 work=$4
seconds=${VEMRA_FUZZ_SECONDS:-30}

# New inputs go to the work folder's corpus, kept between runs of one build; the
# committed seeds are only read.
mkdir -p "$work/corpus" "$work/artifacts"
rm -f "$work/artifacts/"*
log=$work/fuzz.log

"$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$work/artifacts/" "$work/corpus" "$seeds" >"$log" 2>&1
status=$?

execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
seed=$(sed -n '/^INFO: Seed: */{s///p;q}' "$log")
inputs=$(find "$work/corpus" -type f | wc -l)
line="fuzz $name: ${execs:-?} executions in ${seconds} s (libFuzzer seed ${seed:-?}), $inputs inputs in its corpus beside the seeds"
if [ "$status" -ne 0 ]; then
  line="$line: FAILED (exit $status)"
fi
echo "$line" | tee "$work/summary.txt"

if [ "$status" -ne 0 ]; then
  tail -n 60 "$log"
  for crash in "$work/artifacts/"*; do
    [ -f "$crash" ] || continue
    echo "input kept as $crash:"
    # The first 800 bytes; od stops there itself, so no pipe is cut under it.
    od -An -tx1 -v -N 800 "$crash"
  done
  exit 1
fi
