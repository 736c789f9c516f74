#!/usr/bin/env bash
# The hostile rule shapes (tests/calendar/hostile_shapes.h) and the 5 MB calendar of
# calendar_bench.sh, each read through the program's child and in the UI thread's own
# process: size, answer, time to the answer, peak memory of the work, and the longest
# pause of a 10 ms timer on the UI thread. In-process runs are cut at 60 s.
# Usage: bench/hostile_calendars.sh [BUILD_DIR]   (default: build/release)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
bench=$build/bench/vemra_bench_hostile
program=$build/vemra
python=/usr/bin/python3
[ -x "$python" ] || python=python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$python" "$root/bench/make_calendar.py" >"$work/calendar-5mb.ics"

printf 'calendar\tway\tsize\tanswer\ttime\tpeak memory\tlongest timer pause\n'
for shape in $("$bench" --list) "$work/calendar-5mb.ics"; do
  "$bench" "$shape" child "$program"
  timeout 60 "$bench" "$shape" in-process || printf '%s\tin-process\t-\tno answer within 60 s\n' "$shape"
done
