# What every real-window test shares, sourced by them (through x_session.sh for the
# tests on an X server): a work directory of its own, the processes it starts ended by
# their PIDs when the test exits, polling with a deadline, and the program started
# with its clock set by libfaketime. No session bus and no sound server are reachable.
set -euo pipefail

work=$(mktemp -d)
pids=()

# The state letter of process `pid` (R, S, T for stopped, Z for ended but not reaped),
# or nothing once it is gone.
process_state() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
  stat=${stat##*) }
  echo "${stat%% *}"
}
running() {
  local state
  state=$(process_state "$1")
  [ -n "$state" ] && [ "$state" != Z ]
}
# `pid` and every process below it, children before their parent.
process_tree() {
  ps -e -o pid=,ppid= | awk -v root="$1" '
    function below(p,  c) { for (c in parent) if (parent[c] == p) below(c); print p }
    { parent[$1] = $2 }
    END { below(root) }'
}

# Ends the processes `pid...` and everything they started, within a few seconds
# whatever they do: SIGTERM (and SIGCONT for one left stopped), SIGKILL for what is
# still there 3 s later. Those that are our children are then reaped.
end_processes() {
  local pid all=() deadline
  for pid in "$@"; do
    running "$pid" && all+=($(process_tree "$pid"))
  done
  ((${#all[@]})) || { for pid in "$@"; do wait "$pid" 2>/dev/null || true; done; return 0; }
  for pid in "${all[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  for pid in "${all[@]}"; do kill -CONT "$pid" 2>/dev/null || true; done
  any_running() {
    local p
    for p in "$@"; do running "$p" && return 0; done
    return 1
  }
  deadline=$((SECONDS + 3))
  while any_running "${all[@]}" && ((SECONDS < deadline)); do sleep 0.05; done
  for pid in "${all[@]}"; do
    if running "$pid"; then
      echo "pid $pid ($(cat "/proc/$pid/comm" 2>/dev/null)) did not end on SIGTERM: killed" >&2
      kill -KILL "$pid" 2>/dev/null || true
    fi
  done
  deadline=$((SECONDS + 5))
  while any_running "${all[@]}" && ((SECONDS < deadline)); do sleep 0.05; done
  for pid in "$@"; do
    # Never a wait on what is still there (a process stuck in the kernel).
    running "$pid" && echo "pid $pid is still there after SIGKILL" >&2 && continue
    wait "$pid" 2>/dev/null || true
  done
}

cleanup() {
  local status=$?
  [ -n "${watchdog_pid:-}" ] && end_processes "$watchdog_pid"
  local i reversed=()
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do reversed+=("${pids[i]}"); done
  ((${#reversed[@]})) && end_processes "${reversed[@]}"
  if [ -n "${VEMRA_KEEP:-}" ]; then echo "kept $work"; else rm -rf "$work"; fi
  exit "$status"
}
trap cleanup EXIT
# A signal (the watchdog's, a test runner's) ends the test through the cleanup.
trap 'exit $([ -e "$work/budget-spent" ] && echo 1 || echo 143)' TERM INT

# What the test is waiting for, for the watchdog to name.
step() { echo "$*" >"$work/step"; }

# The stacks of the threads of process `pid`, as far as the machine lets them be read.
print_stacks() {
  local pid=$1
  echo "--- process $pid ($(cat "/proc/$pid/comm" 2>/dev/null)), state $(process_state "$pid")" >&2
  if command -v gdb >/dev/null; then
    timeout 30 gdb -p "$pid" -batch -ex 'thread apply all bt' 2>&1 | grep -E '^(Thread|#)' >&2 ||
      echo "(gdb could not read it)" >&2
  else
    local task
    for task in /proc/"$pid"/task/*; do
      echo "thread ${task##*/} $(cat "$task/comm" 2>/dev/null): $(process_state "${task##*/}")" \
        "in $(cat "$task/wchan" 2>/dev/null)" >&2
    done
  fi
}

# The watchdog: a test that has not ended within its budget (VEMRA_TEST_BUDGET
# seconds, set below the test runner's own timeout) fails, naming the step it was
# waiting for, with the stacks of the program if it still runs; then everything the
# test started is ended, so that the test cannot hang whatever it waits for.
test_pid=$$
budget=${VEMRA_TEST_BUDGET:-100}
mkfifo "$work/watchdog"
(
  set +e
  self=$BASHPID
  exec 8<>"$work/watchdog"
  deadline=$((SECONDS + budget))
  while ((SECONDS < deadline)); do
    kill -0 "$test_pid" 2>/dev/null || exit 0
    read -r -t 1 -u 8  # a timed wait that starts no process
  done
  touch "$work/budget-spent"
  echo "FAIL: the test ran out of its budget of ${budget} s while waiting for:" \
    "$(cat "$work/step" 2>/dev/null || echo "(no step named)")" >&2
  # What the test runs, but for the watchdog itself.
  test_processes() {
    local child
    for child in $(ps -o pid= --ppid "$test_pid"); do
      [ "$child" = "$self" ] || process_tree "$child"
    done
  }
  for pid in $(test_processes); do
    [ -n "$(process_state "$pid")" ] || continue
    echo "running: $pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)" >&2
    if [ -n "${vemra:-}" ] && [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$vemra" ]; then
      print_stacks "$pid"
    fi
  done
  for log in "$work"/*.log; do
    [ -s "$log" ] || continue
    echo "--- $(basename "$log"), last lines:" >&2
    tail -n 20 "$log" >&2
  done
  # The test's own cleanup runs on SIGTERM once its current command has returned:
  # what it runs is ended after a grace of 5 s, and the test itself 5 s later.
  kill -TERM "$test_pid" 2>/dev/null
  for grace in 1 2; do
    for _ in 1 2 3 4 5; do
      kill -0 "$test_pid" 2>/dev/null || exit 0
      read -r -t 1 -u 8
    done
    if ((grace == 1)); then
      for pid in $(test_processes); do kill -KILL "$pid"; kill -CONT "$pid"; done 2>/dev/null
    fi
  done
  kill -KILL "$test_pid" 2>/dev/null
) &
watchdog_pid=$!

fail() {
  echo "FAIL: $*" >&2
  if [ -n "${vemra_pid:-}" ]; then
    running "$vemra_pid" && echo "vemra $vemra_pid is running" >&2 ||
      echo "vemra $vemra_pid has ended" >&2
  fi
  if [ -n "${DISPLAY:-}" ]; then
    local window
    for window in $(xdotool search --name . 2>/dev/null); do
      echo "window $window: \"$(xdotool getwindowname "$window" 2>/dev/null)\"" >&2
    done
  fi
  local log
  for log in "$work"/*.log; do
    [ -s "$log" ] || continue
    echo "--- $(basename "$log"), last lines:" >&2
    tail -n 20 "$log" >&2
  done
  exit 1
}

# Ends the test as skipped (CTest's SKIP_RETURN_CODE 77), with its reason.
skip() {
  echo "SKIP: $*"
  exit 77
}

# Whether standard input has a line that grep's `arguments...` match. Unlike grep -q,
# it reads its input to the end: under pipefail a writer whose pipe grep -q closed
# early dies of SIGPIPE, and a line that matched would read as none.
matches() { grep "$@" >/dev/null; }

# Polls `command...` every 0.05 s until it succeeds, for at most `seconds`.
poll() {
  local seconds=$1
  shift
  poll_for "$seconds" "$*" "$@"
}
# The same, naming what it waits for as `what`, in its failure and to the watchdog.
poll_for() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  step "$what"
  until "$@"; do
    if ((SECONDS >= deadline)); then
      [ -n "${vemra_pid:-}" ] && running "$vemra_pid" && print_stacks "$vemra_pid"
      fail "timed out after $seconds s waiting for: $what"
    fi
    sleep 0.05
  done
}

# No stray bus is autolaunched and no sound server spawned: both point nowhere.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
# Nor the machine's system bus, where the program listens for the resume.
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/no-system-bus"
export PULSE_SERVER="unix:$work/no-sound-server"
# xdotool matches and types non-ASCII text (the dialog's title "項目設定") only in a
# UTF-8 locale; a clean environment has none set and runs in the C locale.
export LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY SESSION_MANAGER
export HOME="$work/home"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

faketime_library=
for candidate in /usr/lib/*/faketime/libfaketime.so.1 /usr/lib/faketime/libfaketime.so.1; do
  [ -e "$candidate" ] && faketime_library=$candidate && break
done
[ -n "$faketime_library" ] || fail "libfaketime not found (Debian package faketime)"

# Starts `vemra arguments...` with its clock at `moment` ("2024-03-05 09:04:50"),
# running on from there; sets vemra_pid. The monotonic clock is moved with it, with
# libfaketime's fix for waits on it: a wait with a deadline on the real monotonic
# clock returns at once under libfaketime, which made the alert thread's bounded join
# at exit give up and leave the thread behind. `preload` names more libraries to
# preload after libfaketime.
preload=
start_vemra() {
  local moment=$1
  shift
  # Under AddressSanitizer the preloaded library comes before its runtime; that order
  # is harmless here (libfaketime only wraps the clock calls).
  env LD_PRELOAD="$faketime_library${preload:+:$preload}" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" FAKETIME="@$moment" \
    FAKETIME_DONT_RESET=1 FAKETIME_FORCE_MONOTONIC_FIX=1 "$vemra" "$@" >>"$work/vemra.log" 2>&1 &
  vemra_pid=$!
  pids+=("$vemra_pid")
}

# Fails when the program reported a fault of its own (a sanitizer's report, a Qt
# fatal message) in its output.
check_vemra_log() {
  if grep -E 'Sanitizer|runtime error:|QFATAL|Segmentation' "$work/vemra.log" >&2; then
    fail "the program reported a fault"
  fi
}

program_ended() { ! running "$vemra_pid"; }

# Reaps the program, which has ended or is ending, and fails unless it ended within
# 30 s with status 0 and reported no fault of its own.
expect_clean_exit() {
  poll_for 30 "the program to end" program_ended
  local status=0
  wait "$vemra_pid" || status=$?
  ((status == 0)) || fail "the program ended with status $status"
  check_vemra_log
}

# Ends the program by its PID (SIGTERM, as at the end of a session) and reaps it.
end_program() {
  kill -TERM "$vemra_pid" 2>/dev/null || true
  poll_for 10 "the program to end on SIGTERM" program_ended
  wait "$vemra_pid" 2>/dev/null || true
}

# `key` `n` times, as arguments of keys.
repeat() {
  local i
  for ((i = 0; i < $2; i++)); do printf '%s ' "$1"; done
}

# A schedule file's record: 44 cells of 15 bytes (ASCII only here), printed.
# Arguments: the date (yyyymmdd), the number of slots, then per slot: name, start
# hour, start minute, end hour, end minute.
write_record() {
  cell() { printf '%-15s' "$1"; }
  local key=$1 count=$2 k
  shift 2
  local names=() hours=() minutes=()
  for k in 1 2 3 4 5; do
    if ((k <= count)); then
      names+=("$1") hours+=("$2" "$4") minutes+=("$3" "$5")
      shift 5
    else
      names+=("") hours+=("" "") minutes+=("" "")
    fi
  done
  for k in 1 2 3 4 5; do cell "$([ "$k" = "$count" ] && echo True || echo False)"; done
  for k in $(seq 10); do cell 1; done
  for k in "${hours[@]}"; do cell "$k"; done
  for k in "${names[@]}"; do cell "$k"; done
  for k in "${minutes[@]}"; do cell "$k"; done
  cell "${key:0:4}"
  cell "${key:4:2}"
  cell "${key:6:2}"
  cell "$key"
}
