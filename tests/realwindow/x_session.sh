# A private X session for the real-window tests, sourced by them: Xvfb on a free
# display, openbox for title bars, no session bus and no sound server to reach.
# Everything started here is ended by its PID when the test exits.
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
  local window
  for window in $(xdotool search --name . 2>/dev/null); do
    echo "window $window: \"$(xdotool getwindowname "$window" 2>/dev/null)\"" >&2
  done
  local log
  for log in "$work"/*.log; do
    [ -s "$log" ] || continue
    echo "--- $(basename "$log"), last lines:" >&2
    tail -n 20 "$log" >&2
  done
  exit 1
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

# Activates `window` and polls until it is the active one, asking again on each poll:
# xdotool's own --sync waits without a deadline, and a window manager may pass over a
# request (a minimised window, a busy start).
activate() {
  active_or_ask() {
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
    xdotool windowactivate "$1" >/dev/null 2>&1 || true
    return 1
  }
  poll 20 active_or_ask "$1"
}

# No stray bus is autolaunched and no sound server spawned: both point nowhere.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
# Nor the machine's system bus, where the program listens for the resume.
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/no-system-bus"
export PULSE_SERVER="unix:$work/no-sound-server"
export QT_QPA_PLATFORM=xcb
# xdotool matches and types non-ASCII text (the dialog's title "項目設定") only in a
# UTF-8 locale; a clean environment has none set and runs in the C locale.
export LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY SESSION_MANAGER
export HOME="$work/home"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# Xvfb picks a free display and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
poll 20 test -s "$work/display"
export DISPLAY=":$(cat "$work/display")"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
poll 20 wm_ready

faketime_library=
for candidate in /usr/lib/*/faketime/libfaketime.so.1 /usr/lib/faketime/libfaketime.so.1; do
  [ -e "$candidate" ] && faketime_library=$candidate && break
done
[ -n "$faketime_library" ] || fail "libfaketime not found (Debian package faketime)"

# Starts `vemra arguments...` with its clock at `moment` ("2024-03-05 09:04:50"),
# running on from there; sets vemra_pid. The monotonic clock is moved with it, with
# libfaketime's fix for waits on it: a wait with a deadline on the real monotonic
# clock returns at once under libfaketime, which made the alert thread's bounded join
# at exit give up and leave the thread behind.
start_vemra() {
  local moment=$1
  shift
  # Under AddressSanitizer the preloaded library comes before its runtime; that order
  # is harmless here (libfaketime only wraps the clock calls).
  env LD_PRELOAD="$faketime_library" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" FAKETIME="@$moment" \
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

# The first visible window whose title is exactly `title` (a regular expression),
# other than the window `except`, into window_id.
find_window() {
  local found
  found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vx "${2:-none}" |
    head -n 1) || return 1
  [ -n "$found" ] || return 1
  window_id=$found
}
# Waits for the window (`title` [seconds [except]]) and for it to have the keyboard focus (keys typed before
# would go elsewhere).
wait_window() {
  poll "${2:-20}" find_window "$1" "${3:-none}"
  local id=$window_id
  is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$id" ]; }
  poll 20 is_active
}

# The client area's size as "WxH".
client_size() {
  xwininfo -id "$1" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'
}

# Grabs window `id` with its window manager frame into `file` once two grabs in a
# row agree (the window is drawn).
grab_settled() {
  local id=$1 file=$2
  settled() {
    import -window "$id" -frame "$work/a.png" 2>/dev/null &&
      import -window "$id" -frame "$work/b.png" 2>/dev/null &&
      [ "$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true)" = 0 ]
  }
  poll 20 settled
  cp "$work/b.png" "$file"
}

# `key` `n` times, as arguments of keys.
repeat() {
  local i
  for ((i = 0; i < $2; i++)); do printf '%s ' "$1"; done
}

# Keys to the focused window, with a short delay between them as a typist's.
keys() { xdotool key --delay 30 "$@"; }
type_text() { xdotool type --delay 30 "$1"; }
