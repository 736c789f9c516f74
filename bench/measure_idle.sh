#!/usr/bin/env bash
# Measures the running program at rest under Xvfb, beside two bare Qt programs in the
# same run: one with a 10 ms timer, one that rewrites 30 labels from a precise
# single-shot timer just after each second (the floor of the clock's scheduling).
# For each program and run: the time from its start to its first mapped window and
# to its first picture in it (the X server's MapNotify and first damage to the
# window, read by bench/vemra_map_watch from a connection opened before the start:
# polling with xdotool would add its own load on the server to what it measures),
# its CPU share of one core over the measuring window (from
# /proc/PID/schedstat, in nanoseconds: /proc/PID/stat counts in 10 ms ticks), and its
# resident memory at the end. Prints the medians over the runs.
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

programs=(
  "vemra:$build/vemra"
  "10ms-timer:$build/bench/vemra_bare_ten_ms_timer"
  "once-a-second:$build/bench/vemra_bare_second_labels"
)
watch=$build/bench/vemra_map_watch
for binary in "${programs[@]#*:}" "$watch"; do
  [ -x "$binary" ] || { echo "missing $binary: build $build first" >&2; exit 1; }
done

# A display of our own, found free by Xvfb itself (it writes the number to fd 3).
display_file=$(mktemp)
xvfb_log=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >"$xvfb_log" 2>&1 &
xvfb_pid=$!
running=""  # the program being measured, if any
cleanup() {
  [ -z "$running" ] || kill "$running" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  rm -f "$display_file" "$xvfb_log"
}
trap cleanup EXIT
deadline=$((SECONDS + 10))
until [ -s "$display_file" ]; do
  [ $SECONDS -lt $deadline ] || { echo "Xvfb did not start" >&2; cat "$xvfb_log" >&2; exit 1; }
  sleep 0.05
done
display_number=$(head -n 1 "$display_file")
export DISPLAY=":$display_number"
export QT_QPA_PLATFORM=xcb

now_ns() { date +%s%N; }
cpu_ns() { cut -d' ' -f1 "/proc/$1/schedstat"; }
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

declare -A startup drawn cpu rss
for ((run = 1; run <= runs; ++run)); do
  shift=$(((run - 1) % ${#programs[@]}))
  order=("${programs[@]:shift}" "${programs[@]:0:shift}")
  for entry in "${order[@]}"; do
    name=${entry%%:*}
    binary=${entry#*:}
    # Started by the watcher, which reports once the window is drawn (20 s at most).
    read -r pid ms drawn_ms < <("$watch" 20 "$binary") ||
      { echo "$name showed no window" >&2; exit 1; }
    running=$pid
    startup[$name]+="$ms "
    drawn[$name]+="$drawn_ms "
    if [ "$seconds" = 0 ]; then
      end "$pid"
      echo "run $run $name: mapped $ms ms, drawn $drawn_ms ms"
      continue
    fi
    # Let start-up settle, then measure at rest.
    sleep 2
    cpu_before=$(cpu_ns "$pid")
    clock_before=$(now_ns)
    sleep "$seconds"
    cpu_after=$(cpu_ns "$pid")
    clock_after=$(now_ns)
    share=$(awk -v c=$((cpu_after - cpu_before)) -v t=$((clock_after - clock_before)) \
      'BEGIN { printf "%.4f", 100 * c / t }')
    kb=$(rss_kb "$pid")
    cpu[$name]+="$share "
    rss[$name]+="$kb "
    end "$pid"
    echo "run $run $name: mapped $ms ms, drawn $drawn_ms ms, cpu $share% of a core, rss $kb kB"
  done
done

echo
printf '%-14s %12s %12s %14s %10s\n' program "mapped (ms)" "drawn (ms)" "cpu (% core)" "rss (MB)"
for entry in "${programs[@]}"; do
  name=${entry%%:*}
  s=$(median "${startup[$name]}")
  d=$(median "${drawn[$name]}")
  c=$(median "${cpu[$name]:-}" || true)
  r=$(median "${rss[$name]:-}" || true)
  printf '%-14s %12s %12s %14s %10s\n' "$name" "$s" "$d" "${c:--}" \
    "$([ -n "$r" ] && awk -v k="$r" 'BEGIN { printf "%.1f", k / 1024 }' || echo -)"
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a != "" && b != "" && b > 0) printf "%.2f", a / b; else printf "-" }'; }
echo
for of in "10ms-timer" "once-a-second"; do
  echo "vemra / $of: mapped $(ratio "$(median "${startup[vemra]}")" "$(median "${startup[$of]}")")," \
    "drawn $(ratio "$(median "${drawn[vemra]}")" "$(median "${drawn[$of]}")")"
done
if [ "$seconds" != 0 ]; then
  echo "cpu at rest: vemra / once-a-second $(ratio "$(median "${cpu[vemra]}")" "$(median "${cpu[once-a-second]}")")"
fi
