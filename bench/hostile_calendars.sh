#!/usr/bin/env bash
# The hostile calendars, read through the program's child under an event loop as the
# program reads them, RUNS times each (default 5), and once each in the UI thread's
# own process as they were read before the child (cut at 60 s): the hostile rule shapes
# (tests/calendar/hostile_shapes.h), the costliest calendars (many fine-grained filtered
# rules, files near the 20 MiB cap: tests/calendar/heavy_calendars.h), and the real-
# shaped calendars of make_calendar.py, 5 MB and near the cap. Prints one table: the
# answer and its message, the time to it, the peak resident memory of this process and
# of the child, and the longest gap of a 10 ms timer on the UI thread; medians, with
# the range of the runs in brackets. Figures only: nothing is asserted.
# Usage: bench/hostile_calendars.sh [BUILD_DIR] [RUNS]   (default: build/release, 5)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
runs=${2:-5}
bench=$build/bench/vemra_bench_hostile
program=$build/vemra
python=/usr/bin/python3
[ -x "$python" ] || python=python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each calendar as a file, read by the bench as the follower holds the one it read.
files=()
for name in $("$bench" --list); do
  "$bench" --write "$name" "$work/$name.ics"
  files+=("$work/$name.ics")
done
"$python" "$root/bench/make_calendar.py" >"$work/RealCalendar5MB.ics"
"$python" "$root/bench/make_calendar.py" --events 39000 >"$work/RealCalendarNearTheCap.ics"
files+=("$work/RealCalendar5MB.ics" "$work/RealCalendarNearTheCap.ics")

"$bench" --header >"$work/lines.tsv"
for file in "${files[@]}"; do
  for _ in $(seq "$runs"); do "$bench" "$file" child "$program" >>"$work/lines.tsv"; done
  timeout 60 "$bench" "$file" in-process >>"$work/lines.tsv" ||
    printf '%s\tin-process\t-\tno answer within 60 s\t-\t\t\t\t-\t\n' "$file" >>"$work/lines.tsv"
done
"$python" "$root/bench/hostile_figures.py" "$work/lines.tsv"
