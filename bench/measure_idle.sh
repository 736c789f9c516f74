#!/usr/bin/env bash
# Measures the running program at rest under Xvfb, side by side with the simplest
# clocks in the same run: a bare Qt program with a 10 ms timer, one that rewrites 30
# labels from a precise single-shot timer just after each second (the floor of the
# clock's scheduling in Qt), and `xclock -digital -update 1` (the floor of a clock on
# X11; package x11-apps, which bench/setup.sh installs).
# The program is measured twice: with no schedule, and with a full day of five slots
# for today whose ten times lie ahead (a schedule file written here, opened through
# the command line), so that ten countdowns are rewritten every second.
#
# Each program has an X server of its own (Xvfb, warmed by a bare window first). In
# each run the programs are started one after the other, each measured for:
# - the time from its start to its first mapped window and to its first picture in it
#   (the X server's MapNotify and first damage to the window, read by
#   bench/vemra_map_watch from a connection opened before the start: polling with
#   xdotool would add its own load on the server to what it measures);
# then, once all of them run, all are measured over the same window of time, so that
# load on a shared machine falls on all of them alike:
# - its CPU share of one core, all its threads together, and beside it that of its X
#   server (from /proc/PID/task/*/schedstat, in nanoseconds: /proc/PID/stat counts in
#   10 ms ticks);
# - its wake-ups per second: the voluntary context switches of all its threads (each
#   is a thread going to sleep, so one wake-up; an involuntary one is a running thread
#   preempted, which counts the machine's load rather than the program's);
# - its resident memory at the end: VmRSS, and PSS (smaps_rollup), which shares each
#   library's pages among the processes that map them.
# Prints each run's figures, then the median and range over the runs of each, and the
# ratios to xclock and to the bare Qt window, run by run.
#
#   bench/measure_idle.sh [build dir] [runs] [seconds] [other build dir]
#
# The build dir holds vemra and bench/vemra_bare_* and bench/vemra_map_watch; a
# Release build by default. With another build dir (another version's vemra, say the
# one before a change), its vemra is measured beside, in the same runs: the rows
# vemra-before and vemra-day-before.
# Each run starts the programs in another order, so that none is always first after
# the one before it. With 0 seconds, only the start-ups are measured.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
runs=${2:-3}
seconds=${3:-30}
before=${4:-}

# name|binary|arguments (split at spaces)
programs=(
  "vemra|$build/vemra|"
  "vemra-day|$build/vemra|DAY.DAT"
  # The day of five slots with the tray icon on, on a session bus of its own where a
  # stand-in StatusNotifierWatcher takes the icon's registration.
  "vemra-day-tray|$build/vemra|DAY.DAT"
  "10ms-timer|$build/bench/vemra_bare_ten_ms_timer|"
  "once-a-second|$build/bench/vemra_bare_second_labels|"
  "xclock|$(command -v xclock || echo xclock)|-digital -strftime %H:%M:%S -update 1"
)
[ -z "$before" ] || programs+=("vemra-before|$before/vemra|" "vemra-day-before|$before/vemra|DAY.DAT")
mine=(vemra vemra-day vemra-day-tray)
[ -z "$before" ] || mine+=(vemra-before vemra-day-before)
field() { cut -d'|' -f"$2" <<<"$1"; }
watch=$build/bench/vemra_map_watch
for entry in "${programs[@]}" "x|$watch|"; do
  binary=$(field "$entry" 2)
  [ -x "$binary" ] || { echo "missing $binary: build $build first, run bench/setup.sh" >&2; exit 1; }
done
watch=$(realpath "$watch")
tray_watcher=$build/tests/app/view/fake_status_notifier_watcher
[ -x "$tray_watcher" ] && command -v dbus-daemon >/dev/null ||
  { echo "missing $tray_watcher or dbus-daemon: build $build first" >&2; exit 1; }
tray_watcher=$(realpath "$tray_watcher")
warm_program=$(realpath "$build/bench/vemra_bare_ten_ms_timer")

work=$(mktemp -d)  # the programs' working directories, with the schedule file
# The settings of the user running the bench (a calendar followed, say) stay out of it.
export XDG_CONFIG_HOME=$work/config
declare -A server display pid_of
helpers=()  # the tray row's bus and watcher
cleanup() {
  local name
  for name in "${!pid_of[@]}"; do kill "${pid_of[$name]}" 2>/dev/null || true; done
  for name in "${helpers[@]}"; do kill "$name" 2>/dev/null || true; done
  for name in "${!server[@]}"; do kill "${server[$name]}" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Ends a program the watcher started (not this shell's child) and waits until it is gone.
end() {
  kill "$1" 2>/dev/null || true
  local deadline=$((SECONDS + 10))
  while kill -0 "$1" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.01; done
}

# A display of its own for `name`, found free by Xvfb itself (it writes the number to
# fd 3).
start_xvfb() {
  local name=$1 file=$work/display-$1
  : >"$file"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$file" >"$work/xvfb-$name.log" 2>&1 &
  server[$name]=$!
  local deadline=$((SECONDS + 10))
  until [ -s "$file" ]; do
    [ $SECONDS -lt $deadline ] || { echo "Xvfb did not start" >&2; cat "$work/xvfb-$name.log" >&2; exit 1; }
    sleep 0.05
  done
  display[$name]=":$(head -n 1 "$file")"
  # A new server's first client waits for it to compile its keyboard map and the like:
  # a bare window shown and closed takes that out of the start-up measured next.
  local warm
  read -r warm _ < <(DISPLAY=${display[$name]} "$watch" 20 "$warm_program") ||
    { echo "the new X server showed no window" >&2; exit 1; }
  end "$warm"
}
stop_all() {
  local name
  for name in "${!pid_of[@]}"; do end "${pid_of[$name]}"; done
  for name in "${!server[@]}"; do
    kill "${server[$name]}" 2>/dev/null || true
    wait "${server[$name]}" 2>/dev/null || true
  done
  local helper
  for helper in "${helpers[@]}"; do
    kill "$helper" 2>/dev/null || true
    wait "$helper" 2>/dev/null || true
  done
  helpers=()
  pid_of=()
  server=()
  display=()
}

# Waits for a line matching $2 in file $1, 20 s at most.
await_line() {
  local deadline=$((SECONDS + 20))
  until grep -q "$2" "$1" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || { echo "timed out waiting for '$2' in $1" >&2; exit 1; }
    sleep 0.05
  done
}
# The tray row's session bus, with the stand-in watcher on it, and its settings with
# the icon on; sets tray_environment for the program's start.
start_tray_bus() {
  local dir=$work/$1
  mkdir -p "$dir/config/vemra"
  printf '[tray]\nshown=true\n' >"$dir/config/vemra/vemra.conf"
  printf '<busconfig><type>session</type><listen>unix:dir=%s</listen><auth>EXTERNAL</auth><policy context="default"><allow send_destination="*"/><allow receive_sender="*"/><allow own="*"/></policy></busconfig>\n' \
    "$dir" >"$dir/bus.conf"
  dbus-daemon --nofork --config-file="$dir/bus.conf" --print-address=1 >"$dir/bus" &
  helpers+=($!)
  await_line "$dir/bus" unix
  local address
  address=$(head -n 1 "$dir/bus")
  "$tray_watcher" "$address" >"$dir/watcher" &
  helpers+=($!)
  await_line "$dir/watcher" ready
  tray_environment=(DBUS_SESSION_BUS_ADDRESS="$address" XDG_CONFIG_HOME="$dir/config")
}
export QT_QPA_PLATFORM=xcb

# --- the day: one record of 44 cells of 15 bytes (ASCII only), today's, with the
# ten times spread over what is left of the day from $1 minutes on (2 by default).
# Late in the evening, with too little left, the hours become 24 and up: times never
# reached, whose countdowns still run (to midnight).
cell() { printf '%-15s' "$1"; }
write_day() {
  local lead=${1:-2} now left step k t
  now=$((10#$(date +%H) * 60 + 10#$(date +%M)))
  left=$((24 * 60 - now - lead))
  step=$((left / 10))
  local hours=() minutes=()
  for k in $(seq 0 9); do
    if [ "$step" -ge 1 ]; then t=$((now + lead + k * step)); else t=$((24 * 60 + k * 7)); fi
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
# The voluntary context switches of every thread of the process: each is one wake-up.
wakeups() {
  cat /proc/"$1"/task/*/status 2>/dev/null |
    awk '/^voluntary_ctxt_switches:/ { s += $2 } END { printf "%d", s }'
}
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
pss_kb() { awk '/^Pss:/ { print $2 }' "/proc/$1/smaps_rollup"; }
# "median [lowest–highest]" of the numbers in a space-separated list; "-" for none.
spread() {
  tr ' ' '\n' <<<"$1" | grep . | sort -g |
    awk -v f="${2:-%s}" '{ v[NR] = $1 } END {
      if (NR == 0) { print "-"; exit }
      m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      if (NR == 1) printf f "\n", m; else printf f " [" f "-" f "]\n", m, v[1], v[NR] }'
}
share() { awk -v c="$1" -v t="$2" 'BEGIN { printf "%.4f", 100 * c / t }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a != "" && b != "" && b > 0) printf "%.2f", a / b; else printf "-" }'; }

# The window of the program `pid` on `display` is as tall as five slots make it.
shows_day() {
  local w
  for w in $(DISPLAY=$2 xdotool search --pid "$1" --name . 2>/dev/null); do
    # The whole answer first: grep -q ending early would cut the pipe under xdotool.
    grep -Eq 'Geometry: [0-9]{3}x(49[0-9]|5[0-9][0-9])' <<<"$(DISPLAY=$2 xdotool getwindowgeometry "$w" 2>/dev/null)" &&
      return 0
  done
  return 1
}

declare -A startup drawn cpu xcpu wakes rss pss
declare -A cpu_at x_at wakes_at
for ((run = 1; run <= runs; ++run)); do
  shift=$(((run - 1) % ${#programs[@]}))
  order=("${programs[@]:shift}" "${programs[@]:0:shift}")
  for entry in "${order[@]}"; do
    name=$(field "$entry" 1)
    binary=$(realpath "$(field "$entry" 2)")
    read -ra arguments <<<"$(field "$entry" 3)"
    start_xvfb "$name"
    # Each in a directory of its own: a program holds its schedule file locked.
    mkdir -p "$work/$name"
    write_day >"$work/$name/DAY.DAT"
    tray_environment=()
    [ "$name" != vemra-day-tray ] || start_tray_bus "$name"
    # Started by the watcher, which reports once the window is drawn (20 s at most).
    read -r pid ms drawn_ms < <(cd "$work/$name" && env DISPLAY="${display[$name]}" "${tray_environment[@]}" "$watch" 20 "$binary" "${arguments[@]}") ||
      { echo "$name showed no window" >&2; exit 1; }
    pid_of[$name]=$pid
    startup[$name]+="$ms "
    drawn[$name]+="$drawn_ms "
    echo "run $run $name: mapped $ms ms, drawn $drawn_ms ms"
  done
  if [ "$seconds" = 0 ]; then
    stop_all
    continue
  fi
  # Let start-up settle (and the day open), then measure all at rest, together.
  sleep 2
  await_line "$work/vemra-day-tray/watcher" registered
  for name in "${mine[@]}"; do
    [ "$name" = "${name/day/}" ] || ! command -v xdotool >/dev/null ||
      shows_day "${pid_of[$name]}" "${display[$name]}" ||
      { echo "$name did not open its day" >&2; exit 1; }
  done
  for name in "${!pid_of[@]}"; do
    cpu_at[$name]=$(cpu_ns "${pid_of[$name]}")
    x_at[$name]=$(cpu_ns "${server[$name]}")
    wakes_at[$name]=$(wakeups "${pid_of[$name]}")
  done
  clock_before=$(now_ns)
  sleep "$seconds"
  clock_after=$(now_ns)
  elapsed=$((clock_after - clock_before))
  for entry in "${programs[@]}"; do
    name=$(field "$entry" 1)
    p=${pid_of[$name]}
    own=$(share $(($(cpu_ns "$p") - ${cpu_at[$name]})) "$elapsed")
    x=$(share $(($(cpu_ns "${server[$name]}") - ${x_at[$name]})) "$elapsed")
    per_second=$(awk -v n=$(($(wakeups "$p") - ${wakes_at[$name]})) -v t="$elapsed" \
      'BEGIN { printf "%.2f", n * 1e9 / t }')
    r=$(rss_kb "$p")
    s=$(pss_kb "$p")
    cpu[$name]+="$own "
    xcpu[$name]+="$x "
    wakes[$name]+="$per_second "
    rss[$name]+="$r "
    pss[$name]+="$s "
    echo "run $run $name: cpu $own% of a core, X server $x%, $per_second wake-ups/s, rss $r kB, pss $s kB"
  done
  stop_all
done

echo
echo "medians [ranges] over $runs runs of ${seconds} s; cpu in % of one core, memory in MB"
printf '%-16s %-22s %-22s %-24s %-24s %-20s %-20s %-20s\n' program "mapped (ms)" "drawn (ms)" \
  "cpu" "X server cpu" "wake-ups/s" "rss" "pss"
mb() { tr ' ' '\n' <<<"$1" | awk 'NF { printf "%.1f ", $1 / 1024 }'; }
for entry in "${programs[@]}"; do
  name=$(field "$entry" 1)
  printf '%-16s %-22s %-22s %-24s %-24s %-20s %-20s %-20s\n' "$name" \
    "$(spread "${startup[$name]}" %.0f)" "$(spread "${drawn[$name]}" %.0f)" \
    "$(spread "${cpu[$name]:-}" %.4f)" "$(spread "${xcpu[$name]:-}" %.4f)" \
    "$(spread "${wakes[$name]:-}" %.2f)" "$(spread "$(mb "${rss[$name]:-}")" %.1f)" \
    "$(spread "$(mb "${pss[$name]:-}")" %.1f)"
done

# The ratios within each run, where the programs ran side by side.
by_run() {  # figures of $1 over those of $2, run by run
  local -a mine base
  read -ra mine <<<"$1"
  read -ra base <<<"$2"
  local out="" i
  for ((i = 0; i < ${#mine[@]}; ++i)); do out+="$(ratio "${mine[i]}" "${base[i]}") "; done
  echo "$out"
}
echo
for name in "${mine[@]}"; do
  echo "start-up: $name / once-a-second: drawn $(spread "$(by_run "${drawn[$name]}" "${drawn[once-a-second]}")" %.2f)"
done
if [ "$seconds" != 0 ]; then
  for name in "${mine[@]}"; do
    for of in xclock once-a-second; do
      echo "$name / $of: cpu $(spread "$(by_run "${cpu[$name]}" "${cpu[$of]}")" %.2f)," \
        "X server cpu $(spread "$(by_run "${xcpu[$name]}" "${xcpu[$of]}")" %.2f)," \
        "rss $(spread "$(by_run "${rss[$name]}" "${rss[$of]}")" %.2f)," \
        "pss $(spread "$(by_run "${pss[$name]}" "${pss[$of]}")" %.2f)"
    done
  done
fi
