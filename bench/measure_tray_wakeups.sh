#!/usr/bin/env bash
# Measures what the tray icon costs at rest: the program with a day of five slots
# (today's, its ten times ahead), under Xvfb, on a session bus of its own where a
# stand-in StatusNotifierWatcher takes the icon's registration, once with the tray
# off and once with "トレイに表示" remembered on, in alternating order. For each: the
# wake-ups (the context switches of all its threads, from /proc/PID/task/*/status),
# per second and per minute, and by thread, and its CPU share of one core (from schedstat).
#
#   bench/measure_tray_wakeups.sh [build dir] [runs] [seconds]
#
# The build dir holds vemra and tests/app/view/fake_status_notifier_watcher.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
runs=${2:-3}
seconds=${3:-120}
vemra=$(realpath "$build/vemra")
watcher=$(realpath "$build/tests/app/view/fake_status_notifier_watcher")
for binary in "$vemra" "$watcher" "$(command -v Xvfb)" "$(command -v dbus-daemon)"; do
  [ -x "$binary" ] || { echo "missing $binary" >&2; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Today's day of five slots, the idle bench's, its ten times from ten minutes on, so
# that none falls in the measuring window.
eval "$(sed -n '/^cell() /p; /^write_day() {/,/^}/p' bench/measure_idle.sh)"
switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null |
    awk '/^(non)?voluntary_ctxt_switches:/ { s += $2 } END { printf "%d", s }'
}
# Each thread's context switches, "name switches" a line.
thread_switches() {
  for task in /proc/"$1"/task/*; do
    awk -v name="$(cat "$task"/comm 2>/dev/null)" \
      '/^(non)?voluntary_ctxt_switches:/ { s += $2 } END { print name, s }' "$task"/status 2>/dev/null
  done
}
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%d", s }'; }
now_ns() { date +%s%N; }
# Waits for a line matching $2 in file $1, 20 s at most: the idle bench's.
eval "$(sed -n '/^await_line() {/,/^}/p' bench/measure_idle.sh)"
median() {
  tr ' ' '\n' <<<"$1" | grep . | sort -n |
    awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

measure() {  # mode: off or on
  local mode=$1 dir="$work/$1-$run"
  mkdir -p "$dir/config/vemra"
  [ "$mode" = off ] || printf '[tray]\nshown=true\n' >"$dir/config/vemra/vemra.conf"
  write_day 10 >"$dir/DAY.DAT"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>/dev/null &
  pids+=($!)
  local xvfb=$!
  await_line "$dir/display" .
  printf '<busconfig><type>session</type><listen>unix:dir=%s</listen><auth>EXTERNAL</auth><policy context="default"><allow send_destination="*"/><allow receive_sender="*"/><allow own="*"/></policy></busconfig>\n' \
    "$dir" >"$dir/bus.conf"
  dbus-daemon --nofork --config-file="$dir/bus.conf" --print-address=1 >"$dir/bus" &
  pids+=($!)
  local bus=$!
  await_line "$dir/bus" unix
  local address
  address=$(head -n 1 "$dir/bus")
  "$watcher" "$address" >"$dir/watcher" &
  pids+=($!)
  local fake=$!
  await_line "$dir/watcher" ready
  (cd "$dir" && DISPLAY=":$(head -n 1 "$dir/display")" DBUS_SESSION_BUS_ADDRESS=$address \
    XDG_CONFIG_HOME="$dir/config" QT_QPA_PLATFORM=xcb exec "$vemra" DAY.DAT) &
  pids+=($!)
  local pid=$!
  [ "$mode" = off ] || await_line "$dir/watcher" registered
  sleep 3  # start-up settles
  local s0 c0 t0 s1 c1 t1
  thread_switches "$pid" >"$dir/threads0"
  s0=$(switches "$pid"); c0=$(cpu_ns "$pid"); t0=$(now_ns)
  sleep "$seconds"
  s1=$(switches "$pid"); c1=$(cpu_ns "$pid"); t1=$(now_ns)
  thread_switches "$pid" >"$dir/threads1"
  local per_second per_minute share
  per_second=$(awk -v n=$((s1 - s0)) -v t=$((t1 - t0)) 'BEGIN { printf "%.3f", n * 1e9 / t }')
  per_minute=$(awk -v n=$((s1 - s0)) -v t=$((t1 - t0)) 'BEGIN { printf "%.1f", n * 60e9 / t }')
  share=$(awk -v c=$((c1 - c0)) -v t=$((t1 - t0)) 'BEGIN { printf "%.4f", 100 * c / t }')
  wakes[$mode]+="$per_second "
  minutes[$mode]+="$per_minute "
  cpu[$mode]+="$share "
  echo "run $run tray $mode: $per_second wake-ups/s ($per_minute a minute), cpu $share% of a core"
  # Which threads woke, a minute: what the tray adds shows under the thread that wakes.
  awk -v t=$((t1 - t0)) 'NR == FNR { before[$1] += $2; next } { after[$1] += $2 }
    END { for (n in after) printf "  %s %.1f", n, (after[n] - before[n]) * 60e9 / t; print "" }' \
    "$dir/threads0" "$dir/threads1"
  for p in $pid $fake $bus $xvfb; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  pids=()
}

declare -A wakes minutes cpu
for ((run = 1; run <= runs; ++run)); do
  if ((run % 2)); then measure off; measure on; else measure on; measure off; fi
done
echo
for mode in off on; do
  echo "tray $mode: wake-ups/s median $(median "${wakes[$mode]}") (runs: ${wakes[$mode]}), a minute $(median "${minutes[$mode]}"), cpu % median $(median "${cpu[$mode]}")"
done
awk -v on="$(median "${minutes[on]}")" -v off="$(median "${minutes[off]}")" \
  'BEGIN { printf "tray on - off: %.1f wake-ups a minute\n", on - off }'
paste <(tr ' ' '\n' <<<"${minutes[on]}" | grep .) <(tr ' ' '\n' <<<"${minutes[off]}" | grep .) |
  awk '{ d = d sprintf(" %+.1f", $1 - $2) } END { print "tray on - off, run by run:" d }'
