# What every real-window test shares, sourced by them (through x_session.sh for the
# tests on an X server): a work directory of its own, the processes it starts ended by
# their PIDs when the test exits, polling with a deadline, and the program started
# with its clock set by libfaketime. No session bus and no sound server are reachable.
set -euo pipefail

work=$(mktemp -d)
pids=()
cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  if [ -n "${VEMRA_KEEP:-}" ]; then echo "kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [ -n "${vemra_pid:-}" ]; then
    kill -0 "$vemra_pid" 2>/dev/null && echo "vemra $vemra_pid is running" >&2 ||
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

# Polls `command...` every 0.05 s until it succeeds, for at most `seconds`.
poll() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    ((SECONDS < deadline)) || fail "timed out waiting for: $*"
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

# Reaps the program, which has ended or is ending, and fails unless it ended with
# status 0 and reported no fault of its own.
expect_clean_exit() {
  local status=0
  wait "$vemra_pid" || status=$?
  ((status == 0)) || fail "the program ended with status $status"
  check_vemra_log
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
