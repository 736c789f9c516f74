#!/usr/bin/env bash
# Measures the running program at rest under Xvfb, beside two bare Qt programs in the
# same run: one with a 10 ms timer, one that rewrites 30 labels from a precise
# single-shot timer just after each second (the floor of the clock's scheduling).
# The program is measured twice: with no schedule, and with a full day of five slots
# for today whose ten times lie ahead (a schedule file written here, opened through
# the command line), so that ten countdowns are rewritten every second.
# For each program and run: the time from its start to its first mapped window and
# to its first picture in it (the X server's MapNotify and first damage to the
# window, read by bench/vemra_map_watch from a connection opened before the start:
# polling with xdotool would add its own load on the server to what it measures),
# its CPU share of one core over the measuring window, all its threads together, and
# that of the X server for its drawing (each program has an Xvfb of its own, started
# for it; from /proc/PID/task/*/schedstat, in nanoseconds: /proc/PID/stat counts in
# 10 ms ticks), its wake-ups per second (the context switches of all its threads,
# from /proc/PID/task/*/status: a figure that load on the machine hardly moves), and
# its resident memory at the end. Prints the medians over the runs.
#
#   bench/measure_idle.sh [build dir] [runs] [seconds]
#
# The build dir holds vemra and bench/vemra_bare_* and bench/vemra_map_watch; a
# Release build by default.
# Each run starts the programs in another order, so that none is always first after
# the one before it ends. With 0 seconds, only the start-ups are measured.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
runs=${2:-3}
seconds=${3:-30}

# name:binary[:argument]
programs=(
  "vemra:$build/vemra"
  "vemra-day:$build/vemra:DAY.DAT"
  "10ms-timer:$build/bench/vemra_bare_ten_ms_timer"
  "once-a-second:$build/bench/vemra_bare_second_labels"
)
watch=$build/bench/vemra_map_watch
for entry in "${programs[@]}" "x:$watch"; do
  binary=${entry#*:}
  binary=${binary%%:*}
  [ -x "$binary" ] || { echo "missing $binary: build $build first" >&2; exit 1; }
done
watch=$(realpath "$watch")

work=$(mktemp -d)  # the programs' working directory, with the schedule file
xvfb_pid=""
running=""  # the program being measured, if any
cleanup() {
  [ -z "$running" ] || kill "$running" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own, found free by Xvfb itself (it writes the number to fd 3).
start_xvfb() {
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local deadline=$((SECONDS + 10))
  until [ -s "$work/display" ]; do
    [ $SECONDS -lt $deadline ] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
    sleep 0.05
  done
  export DISPLAY=":$(head -n 1 "$work/display")"
  # A new server's first client waits for it to compile its keyboard map and the like:
  # a bare window shown and closed takes that out of the start-up measured next.
  local warm
  read -r warm _ < <("$watch" 20 "$(realpath "$build/bench/vemra_bare_ten_ms_timer")") ||
    { echo "the new X server showed no window" >&2; exit 1; }
  end "$warm"
}
stop_xvfb() {
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
}
export QT_QPA_PLATFORM=xcb

# --- the day: one record of 44 cells of 15 bytes (ASCII only), today's, with the
# ten times spread over what is left of the day from two minutes on. Late in the
# evening, with too little left, the hours become 24 and up: times never reached,
# whose countdowns still run (to midnight).
cell() { printf '%-15s' "$1"; }
write_day() {
  local now left step k t
  now=$((10#$(date +%H) * 60 + 10#$(date +%M)))
  left=$((24 * 60 - now - 2))
  step=$((left / 10))
  local hours=() minutes=()
  for k in $(seq 0 9); do
    if [ "$step" -ge 1 ]; then t=$((now + 2 + k * step)); else t=$((24 * 60 + k * 7)); fi
    hours+=("$((t / 60))")
    minutes+=("$(printf '%02d' $((t % 60)))")
  done
  local key
  key=$(date +%Y%m%d)
  for k in 1 2 3 4; do cell False; done
  cell True
  for k in $(seq 10); do cell 1; done
  for t in "${hours[@]}"; do cell "$t"; done
  for t in Standup Review Lunch Visit Report; do cell "$t"; done
  for t in "${minutes[@]}"; do cell "$t"; done
  cell "${key:0:4}"; cell "${key:4:2}"; cell "${key:6:2}"; cell "$key"
}

now_ns() { date +%s%N; }
# The CPU time of every thread of the process (a thread that ended meanwhile is lost).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%d", s }'; }
# The context switches of every thread of the process: each is one wake-up.
switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null |
    awk '/^(non)?voluntary_ctxt_switches:/ { s += $2 } END { printf "%d", s }'
}
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
# Ends a program the watcher started (not this shell's child) and waits until it is gone.
end() {
  kill "$1" 2>/dev/null || true
  local deadline=$((SECONDS + 10))
  while kill -0 "$1" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.01; done
  running=""
}
# The median of the numbers in a space-separated list; nothing for an empty one.
median() {
  tr ' ' '\n' <<<"$1" | grep . | sort -n |
    awk '{ v[NR] = $1 } END { if (NR == 0) exit; if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
share() { awk -v c="$1" -v t="$2" 'BEGIN { printf "%.4f", 100 * c / t }'; }

# The window of the program `pid` is as tall as five slots make it.
shows_day() {
  local w
  for w in $(xdotool search --pid "$1" --name . 2>/dev/null); do
    # The whole answer first: grep -q ending early would cut the pipe under xdotool.
    grep -Eq 'Geometry: [0-9]{3}x(49[0-9]|5[0-9][0-9])' <<<"$(xdotool getwindowgeometry "$w" 2>/dev/null)" &&
      return 0
  done
  return 1
}

declare -A startup drawn cpu xcpu wakes rss
for ((run = 1; run <= runs; ++run)); do
  shift=$(((run - 1) % ${#programs[@]}))
  order=("${programs[@]:shift}" "${programs[@]:0:shift}")
  for entry in "${order[@]}"; do
    name=${entry%%:*}
    rest=${entry#*:}
    binary=$(realpath "${rest%%:*}")
    arguments=()
    [ "$rest" = "${rest#*:}" ] || arguments=("${rest#*:}")
    start_xvfb
    write_day >"$work/DAY.DAT"
    # Started by the watcher, which reports once the window is drawn (20 s at most).
    read -r pid ms drawn_ms < <(cd "$work" && "$watch" 20 "$binary" "${arguments[@]}") ||
      { echo "$name showed no window" >&2; exit 1; }
    running=$pid
    startup[$name]+="$ms "
    drawn[$name]+="$drawn_ms "
    if [ "$seconds" = 0 ]; then
      end "$pid"
      stop_xvfb
      echo "run $run $name: mapped $ms ms, drawn $drawn_ms ms"
      continue
    fi
    # Let start-up settle (and the day open), then measure at rest.
    sleep 2
    if [ "${#arguments[@]}" -gt 0 ] && command -v xdotool >/dev/null && ! shows_day "$pid"; then
      echo "$name did not open its day" >&2
      exit 1
    fi
    cpu_before=$(cpu_ns "$pid")
    x_before=$(cpu_ns "$xvfb_pid")
    switches_before=$(switches "$pid")
    clock_before=$(now_ns)
    sleep "$seconds"
    cpu_after=$(cpu_ns "$pid")
    x_after=$(cpu_ns "$xvfb_pid")
    switches_after=$(switches "$pid")
    clock_after=$(now_ns)
    own=$(share $((cpu_after - cpu_before)) $((clock_after - clock_before)))
    server=$(share $((x_after - x_before)) $((clock_after - clock_before)))
    per_second=$(awk -v n=$((switches_after - switches_before)) \
      -v t=$((clock_after - clock_before)) 'BEGIN { printf "%.2f", n * 1e9 / t }')
    kb=$(rss_kb "$pid")
    cpu[$name]+="$own "
    xcpu[$name]+="$server "
    wakes[$name]+="$per_second "
    rss[$name]+="$kb "
    end "$pid"
    stop_xvfb
    echo "run $run $name: mapped $ms ms, drawn $drawn_ms ms, cpu $own% of a core, X server $server%, $per_second wake-ups/s, rss $kb kB"
  done
done

echo
printf '%-14s %12s %12s %14s %14s %12s %10s\n' program "mapped (ms)" "drawn (ms)" "cpu (% core)" \
  "X cpu (% core)" "wake-ups/s" "rss (MB)"
for entry in "${programs[@]}"; do
  name=${entry%%:*}
  s=$(median "${startup[$name]}")
  d=$(median "${drawn[$name]}")
  c=$(median "${cpu[$name]:-}" || true)
  x=$(median "${xcpu[$name]:-}" || true)
  w=$(median "${wakes[$name]:-}" || true)
  r=$(median "${rss[$name]:-}" || true)
  printf '%-14s %12s %12s %14s %14s %12s %10s\n' "$name" "$s" "$d" "${c:--}" "${x:--}" "${w:--}" \
    "$([ -n "$r" ] && awk -v k="$r" 'BEGIN { printf "%.1f", k / 1024 }' || echo -)"
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a != "" && b != "" && b > 0) printf "%.2f", a / b; else printf "-" }'; }
echo
for of in "10ms-timer" "once-a-second"; do
  echo "vemra / $of: mapped $(ratio "$(median "${startup[vemra]}")" "$(median "${startup[$of]}")")," \
    "drawn $(ratio "$(median "${drawn[vemra]}")" "$(median "${drawn[$of]}")")"
done
if [ "$seconds" != 0 ]; then
  floor=$(median "${cpu[once-a-second]}")
  xfloor=$(median "${xcpu[once-a-second]}")
  for name in vemra vemra-day; do
    echo "cpu at rest: $name / once-a-second $(ratio "$(median "${cpu[$name]}")" "$floor")," \
      "its X server / that one's $(ratio "$(median "${xcpu[$name]}")" "$xfloor")"
  done
  # The ratios within each run, where the programs ran side by side.
  for name in vemra vemra-day; do
    read -ra mine <<<"${cpu[$name]}"
    read -ra base <<<"${cpu[once-a-second]}"
    per_run=""
    for ((i = 0; i < ${#mine[@]}; ++i)); do per_run+="$(ratio "${mine[i]}" "${base[i]}") "; done
    echo "$name / once-a-second by run: $per_run(median $(median "$per_run"))"
  done
fi
