#!/usr/bin/env bash
# Measures finding a day's events in a large calendar (10 000 events, 500 weekly series
# with their exceptions, about 5 MB: make_calendar.py) beside libical's bare parse of
# the same bytes and python3-icalendar's parse, in one run, and prints them side by side.
# Usage: bench/calendar_bench.sh [BUILD_DIR]   (default: build/release, built with benches)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
# The system's Python: python3-icalendar is a Debian package.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$python" "$root/bench/make_calendar.py" >"$work/calendar.ics"
VEMRA_BENCH_CALENDAR=$work/calendar.ics "$build/bench/vemra_bench_calendar" \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=json >"$work/bench.json"
"$python" "$root/bench/calendar_figures.py" "$work/calendar.ics" "$work/bench.json"
