#!/usr/bin/env bash
# Profiles the program at rest with a day of five slots (the day bench/measure_idle.sh
# writes), or with no schedule ("empty"), under an Xvfb of its own: `perf record` of all its threads for the given
# seconds, after two seconds to settle, then the report's top entries by symbol, the
# time spent in each function with what it calls ("children"), and by library.
# perf is in the package linux-perf (bench/setup.sh).
#
#   bench/profile_idle.sh [build dir] [seconds] [perf.data] [day|empty]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
seconds=${2:-30}
data=$(realpath -m "${3:-$build/idle.perf.data}")
what=${4:-day}
binary=$(realpath "$build/vemra")
work=$(mktemp -d)
export XDG_CONFIG_HOME=$work/config
xvfb_pid="" program=""
cleanup() {
  [ -z "$program" ] || kill "$program" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
deadline=$((SECONDS + 10))
until [ -s "$work/display" ]; do
  [ $SECONDS -lt $deadline ] || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY QT_QPA_PLATFORM=xcb
# The day's schedule file, from the measuring script's own writer.
eval "$(sed -n '/^cell() /p; /^write_day() {/,/^}/p' bench/measure_idle.sh)"
write_day >"$work/DAY.DAT"
arguments=()
[ "$what" = empty ] || arguments=(DAY.DAT)
(cd "$work" && exec "$binary" "${arguments[@]}" >/dev/null 2>&1) &
program=$!
sleep 2
kill -0 "$program"
# A high rate: at rest the program runs well under a millisecond a second.
perf record -q -F 20000 --call-graph dwarf,16384 -p "$program" -o "$data" -- sleep "$seconds" \
  2>/dev/null
report() { perf report -i "$data" --stdio --no-header "$@" 2>/dev/null | grep -v '^$' | grep -v '^#'; }
echo "== by symbol (self)"
report --no-children --sort sym -g none --percent-limit 1.5 | head -40
echo "== by symbol (with what it calls)"
report --children --sort sym -g none --percent-limit 4 | head -50
echo "== by library"
report --no-children --sort dso -g none --percent-limit 1 | head -20
