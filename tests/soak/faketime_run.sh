#!/usr/bin/env bash
# The real program on an X server of its own, under libfaketime.
#
#   faketime_run.sh speed VEMRA FAKE_NOTIFICATION_SERVICE
#     The clock runs eight times fast from 08:58:40 (the monotonic clock too, so that Qt's
#     timers keep pace). A schedule file is opened with real key presses (Ctrl+A, the
#     name, Enter); the desktop notices of the first four slot times must arrive, in
#     order, at a notification service of the test's own, and the minimised window's
#     caption must show the faked date and time moving on.
#   faketime_run.sh jumps VEMRA
#     The clock runs at normal speed (the monotonic clock left alone) and jumps an hour
#     forward, then back, through a timestamp file, as a suspended laptop waking: the
#     minimised window's caption must show the new time within a second.
#   faketime_run.sh late VEMRA FAKE_NOTIFICATION_SERVICE
#     The clock at normal speed jumps over a start time (a suspend), and later the
#     program is stopped with SIGSTOP for 3 s across another start's zero second (a
#     stall): each start must reach the notification service once, as a late alert
#     that says how late (a few seconds, however loaded the machine). Then logind's PrepareForSleep(false), sent on a system bus
#     of the test's own just after a jump, must bring the caption to the new time at
#     once rather than at the next second's tick; the lag is printed.
#
# The X session (Xvfb, openbox, no session bus or sound server to reach) is the one of
# the real-window tests, tests/realwindow/x_session.sh; for the notices this adds a
# dbus-daemon of its own (and the late mode a system bus). Every wait polls with a
# deadline, and the whole run has a budget (session.sh's watchdog). Only the processes
# started here are ended, by PID. Nothing is random. Exit 77: a tool is missing (the
# test is skipped).
set -euo pipefail

mode=${1:?mode: speed or jumps}
vemra=$(realpath "${2:?the vemra executable}")
service=${3:+$(realpath "$3")}

# What the X session needs, checked first: a missing tool skips the test.
for tool in Xvfb openbox xdotool xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
compgen -G '/usr/lib/*/faketime/libfaketime.so.1' >/dev/null ||
  compgen -G '/usr/lib/faketime/libfaketime.so.1' >/dev/null ||
  { echo "skipped: no libfaketime.so.1 (Debian package libfaketime)"; exit 77; }
if [ "$mode" = speed ] || [ "$mode" = late ]; then
  command -v dbus-daemon >/dev/null || { echo "skipped: dbus-daemon is not installed"; exit 77; }
  [ -x "$service" ] || { echo "no notification service given"; exit 2; }
fi

# The X session: $work, fail, poll, activate, $faketime_library; Xvfb and openbox run.
# shellcheck source=../realwindow/x_session.sh
source "$(dirname "$0")/../realwindow/x_session.sh"
echo "display $DISPLAY"
mkdir -p "$work/config" "$work/files"
export XDG_CONFIG_HOME="$work/config" TZ=UTC
unset XDG_SESSION_TYPE
vemra_pid=

# Polls `command...` as `poll` does, for at most `seconds`, and fails at once should
# the program end in the meantime.
wait_for() {
  local seconds=$1 what=$2
  shift 2
  done_or_ended() {
    "$@" && return 0
    if [ -n "$vemra_pid" ] && ! running "$vemra_pid"; then
      fail "the program ended while waiting for $what"
    fi
    return 1
  }
  poll_for "$seconds" "$what" done_or_ended "$@"
}
file_has_line() { [ -s "$1" ] && [ "$(tail -c 1 "$1" | od -An -c | tr -d ' ')" = '\n' ]; }

# A private bus of `type` (session or system) listening in `dir`; its address is left
# in $work/$type-bus.
start_bus() {
  local type=$1 dir=$2
  mkdir -p "$dir"
  cat >"$work/$type.conf" <<EOF
<busconfig><type>$type</type><listen>unix:dir=$dir</listen><auth>EXTERNAL</auth>
<policy context="default"><allow send_destination="*"/><allow receive_sender="*"/><allow own="*"/></policy></busconfig>
EOF
  dbus-daemon --nofork --config-file="$work/$type.conf" --print-address=3 3>"$work/$type-bus" \
    >"$work/$type-dbus.log" 2>&1 &
  pids+=($!)
  wait_for 20 "the $type bus's address" file_has_line "$work/$type-bus"
}

if [ "$mode" = speed ] || [ "$mode" = late ]; then
  start_bus session "$work"
  export DBUS_SESSION_BUS_ADDRESS
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/session-bus")
  if [ "$mode" = late ]; then
    start_bus system "$work/system"
    export DBUS_SYSTEM_BUS_ADDRESS
    DBUS_SYSTEM_BUS_ADDRESS=$(head -n 1 "$work/system-bus")
  fi
  "$service" "$DBUS_SESSION_BUS_ADDRESS" >"$work/notices" 2>"$work/service.log" &
  pids+=($!)
  service_ready() { grep -q '^ready$' "$work/notices"; }
  wait_for 20 "the notification service" service_ready
fi

# --- a schedule file: write_record (session.sh), one record of five slots here

# Reads the window's caption; the minimised caption "yyyy/MM/dd/H:mm:ss" as seconds
# since the epoch, or nothing.
caption_seconds() {
  local title
  title=$(xdotool getwindowname "$wid" 2>/dev/null) || return 0
  if [[ $title =~ ^([0-9]{4})/([0-9]{2})/([0-9]{2})/([0-9]{1,2}):([0-9]{2}):([0-9]{2})$ ]]; then
    date -u -d "${BASH_REMATCH[1]}-${BASH_REMATCH[2]}-${BASH_REMATCH[3]} ${BASH_REMATCH[4]}:${BASH_REMATCH[5]}:${BASH_REMATCH[6]}" +%s
  fi
}

start_faked_vemra() {  # environment assignments for the program... [-- its arguments...]
  local assignments=() arguments=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do assignments+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  arguments=("$@")
  (cd "$work/files" && exec env "${assignments[@]}" LD_PRELOAD="$faketime_library" \
    QT_QPA_PLATFORM=xcb ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    "$vemra" "${arguments[@]}") \
    >"$work/vemra.log" 2>&1 &
  vemra_pid=$!
  pids+=("$vemra_pid")
  # A Qt helper window of 1x1 pixels shares the name: the main window is the wide one.
  # With a file open, the caption names the file and the record.
  find_window() {
    local w
    wid=
    for w in $(xdotool search --all --pid "$vemra_pid" --name '^Vemra$|ﾚｺｰﾄﾞ' 2>/dev/null); do
      if xwininfo -id "$w" 2>/dev/null | matches -E 'Width: [0-9]{3,}'; then wid=$w; return 0; fi
    done
    return 1
  }
  wait_for 60 "the main window" find_window
  # Openbox may miss a map request that comes while it starts: then map it again.
  viewable() { xwininfo -id "$wid" 2>/dev/null | matches 'IsViewable'; }
  shown_soon() {
    local deadline=$(($(date +%s) + 5))
    until viewable; do [ "$(date +%s)" -lt "$deadline" ] || return 1; sleep 0.05; done
  }
  if ! shown_soon; then
    echo "the window manager left the main window unmapped: mapping it again"
    xdotool windowmap "$wid" || true
    wait_for 20 "the main window to be shown" viewable
  fi
  echo "vemra pid $vemra_pid, window $wid"
}

minimise() {
  xdotool windowminimize "$wid"
  minimised() { [ -n "$(caption_seconds)" ]; }
  wait_for 20 "the minimised caption" minimised
}

# The program ends by the window manager's close (Alt+F4 on the restored window), and
# must exit 0: under the sanitizers a leak report makes the exit code non-zero. The
# close is asked again every 2 s while the program runs: the window manager may pass
# over the first key after the window was restored.
close_vemra() {
  activate "$wid"
  local p=$vemra_pid asked=1 next_ask=$((SECONDS + 2))
  vemra_pid=
  xdotool key --clearmodifiers alt+F4
  ended_or_ask() {
    running "$p" || return 0
    if ((SECONDS >= next_ask)); then
      asked=$((asked + 1)) next_ask=$((SECONDS + 2))
      xdotool windowactivate "$wid" >/dev/null 2>&1 || true
      xdotool key --clearmodifiers alt+F4
    fi
    return 1
  }
  wait_for 30 "the program to end on close" ended_or_ask
  ((asked == 1)) || echo "the close was asked $asked times"
  local status=0
  wait "$p" || status=$?
  [ "$status" -eq 0 ] || fail "the program exited with $status"
  if ldd "$vemra" | matches libasan; then
    echo "the program ended on close, exit status 0: the leak checker reported nothing"
  else
    echo "the program ended on close, exit status 0"
  fi
}

case "$mode" in
speed)
  # Slots 1 and 2 at 9:00-9:01 and 9:02-9:03; the others in the afternoon.
  write_record 20240305 5 Standup 9 00 9 01 Review 9 02 9 03 Lunch 12 00 13 00 \
    Visit 14 00 15 00 Report 16 00 17 00 >"$work/files/DAY.DAT"
  start_faked_vemra FAKETIME="@2024-03-05 08:58:40 x8"
  activate "$wid"
  xdotool key --clearmodifiers ctrl+a
  box_open() { b=$(xdotool getactivewindow 2>/dev/null) && [ -n "$b" ] && [ "$b" != "$wid" ]; }
  wait_for 20 "the file name box" box_open
  xdotool type --delay 30 DAY.DAT
  xdotool key Return
  # Five slots make the client area 492 pixels high.
  five_slots() { xdotool getwindowgeometry "$wid" | matches -E 'Geometry: [0-9]+x(49[0-9]|5[0-9][0-9])'; }
  wait_for 20 "the window of five slots" five_slots
  echo "schedule file opened: $(xdotool getwindowgeometry "$wid" | grep Geometry)"
  minimise
  first=$(caption_seconds)
  [ "$first" -ge "$(date -u -d "2024-03-05 08:58:40" +%s)" ] || fail "the caption shows no faked time"
  four_notices() { [ "$(grep -c '"body"' "$work/notices")" -ge 4 ]; }
  wait_for 90 "the notices of 9:00 to 9:03" four_notices
  last=$(caption_seconds)
  echo "caption from $(date -u -d "@$first" +%T) to $(date -u -d "@$last" +%T) (faked)"
  [ "$last" -ge "$(date -u -d '2024-03-05 09:03:00' +%s)" ] || fail "the caption did not follow the faked clock"
  # One JSON object a line; its keys come in alphabetical order.
  bodies=$(sed -nE 's/.*"body":"([^"]*)".*"summary":"([^"]*)".*/\2: \1/p' "$work/notices")
  echo "notices:"
  echo "$bodies"
  expected='Standup: 開始 9:00
Standup: 終了 9:01
Review: 開始 9:02
Review: 終了 9:03'
  [ "$(head -n 4 <<<"$bodies")" = "$expected" ] || fail "the notices differ from the day's first four times"
  close_vemra
  [ "$(grep -c '"body"' "$work/notices")" -eq 4 ] || fail "a notice for a time not reached"
  ;;
jumps)
  echo "+0" >"$work/faketime"
  # The monotonic clock is real here, so libfaketime must leave the deadlines of
  # timed waits on it alone: its "monotonic fix" moves them, and QThread::wait at the
  # end then returns at once, as if the sound thread hung (which the program answers by
  # letting the thread go, a leak in the sanitizer build's eyes).
  start_faked_vemra FAKETIME_TIMESTAMP_FILE="$work/faketime" FAKETIME_NO_CACHE=1 \
    FAKETIME_DONT_FAKE_MONOTONIC=1 FAKETIME_FORCE_MONOTONIC_FIX=0
  minimise
  offset=0
  # The caption is within a second of the faked clock, read before and after it.
  follows() {
    local before after shown
    before=$(($(date +%s) + offset))
    shown=$(caption_seconds)
    after=$(($(date +%s) + offset))
    [ -n "$shown" ] && [ "$shown" -ge $((before - 1)) ] && [ "$shown" -le "$after" ]
  }
  check_steady() {
    local i
    for i in 1 2 3 4 5; do
      follows || fail "caption $(xdotool getwindowname "$wid") is not within a second of the clock (offset ${offset}s)"
      sleep 0.2  # spaced samples, not a wait for an event
    done
  }
  wait_for 10 "the caption to show the clock" follows
  check_steady
  for jump in 3600 0; do
    printf '%+d\n' "$jump" >"$work/faketime.new"
    mv "$work/faketime.new" "$work/faketime"
    offset=$jump
    t0=$(date +%s%N)
    wait_for 10 "the caption to follow the jump to offset ${jump}s" follows
    lag_ms=$((($(date +%s%N) - t0) / 1000000))
    echo "jump to offset ${jump}s: the caption followed within ${lag_ms} ms; now $(xdotool getwindowname "$wid")"
    check_steady
  done
  close_vemra
  ;;
late)
  # The faked clock is the real one moved by an offset, so that it stands at chosen
  # times of today's date whenever the test runs.
  today=$(date -u +%F)
  set_clock() {  # a time of today
    offset=$(($(date -u -d "$today $1" +%s) - $(date -u +%s)))
    printf '%+d\n' "$offset" >"$work/faketime.new"
    mv "$work/faketime.new" "$work/faketime"
  }
  set_clock 09:04:30
  write_record "$(date -u -d "$today" +%Y%m%d)" 5 Standup 9 05 9 40 Review 9 10 9 50 \
    Lunch 12 00 13 00 Visit 14 00 15 00 Report 16 00 17 00 >"$work/files/DAY.DAT"
  # The monotonic clock is real, as in the jumps.
  start_faked_vemra FAKETIME_TIMESTAMP_FILE="$work/faketime" FAKETIME_NO_CACHE=1 \
    FAKETIME_DONT_FAKE_MONOTONIC=1 FAKETIME_FORCE_MONOTONIC_FIX=0 -- DAY.DAT
  five_slots() { xdotool getwindowgeometry "$wid" | matches -E 'Geometry: [0-9]+x(49[0-9]|5[0-9][0-9])'; }
  wait_for 20 "the window of five slots" five_slots
  minimise
  before_start() { local s; s=$(caption_seconds); [ -n "$s" ] && [ "$s" -lt "$(date -u -d "$today 09:05" +%s)" ]; }
  before_start || fail "the program took too long to start: it is 9:05 already"
  # A suspend over 9:05: the clock jumps three minutes.
  set_clock 09:08:00
  one_notice() { [ "$(grep -c '"body"' "$work/notices")" -ge 1 ]; }
  wait_for 10 "the late alert of 9:05" one_notice
  # A stall across 9:10:00: the program is stopped, the clock put at 9:09:58, and the
  # program goes on 3 s later. The clock is set while the program stands, so that how
  # soon this script runs after a caption changes (a loaded machine) makes no
  # difference: no tick can come in 9:10:00's second.
  kill -STOP "$vemra_pid"
  set_clock 09:09:58
  sleep 3  # the stall itself
  kill -CONT "$vemra_pid"
  two_notices() { [ "$(grep -c '"body"' "$work/notices")" -ge 2 ]; }
  wait_for 10 "the late alert of 9:10" two_notices
  bodies=$(sed -nE 's/.*"body":"([^"]*)".*"summary":"([^"]*)".*/\2: \1/p' "$work/notices")
  echo "notices:"
  echo "$bodies"
  grep -qE '^Standup: 開始 9:05（[23]分遅れ）$' <<<"$(sed -n 1p <<<"$bodies")" ||
    fail "the first notice is not the late alert of 9:05"
  grep -qE '^Review: 開始 9:10（[1-9]秒遅れ）$' <<<"$(sed -n 2p <<<"$bodies")" ||
    fail "the second notice is not the late alert of 9:10"

  # A resume: the clock jumps a little after a second's start, and logind tells of the
  # wake-up at once. The program's own tick would come at the next second's start.
  stamp_captions() {
    xprop -id "$wid" -spy _NET_WM_NAME 2>/dev/null | while IFS= read -r line; do
      echo "$(date +%s%N) $line"
    done
  }
  stamp_captions >"$work/captions" &
  pids+=($!)
  spying() { [ -s "$work/captions" ]; }
  wait_for 10 "the caption spy" spying
  in_second_ms() { echo $((10#$(date +%N) / 1000000)); }
  until [ "$(in_second_ms)" -ge 150 ] && [ "$(in_second_ms)" -lt 250 ]; do
    sleep 0.01  # to a chosen point in the second, not a wait for an event
  done
  set_clock 09:30:00
  t0=$(date +%s%N)
  dbus-send --bus="$DBUS_SYSTEM_BUS_ADDRESS" --type=signal /org/freedesktop/login1 \
    org.freedesktop.login1.Manager.PrepareForSleep boolean:false
  resumed() { grep -q '/9:30:0' "$work/captions"; }
  wait_for 10 "the caption after the resume" resumed
  t1=$(grep -m 1 '/9:30:0' "$work/captions" | cut -d' ' -f1)
  echo "resume: the caption showed the new time $(((t1 - t0) / 1000000)) ms after the signal" \
    "(the next scheduled tick was $((1000 - (t0 / 1000000) % 1000)) ms away)"
  close_vemra
  [ "$(grep -c '"body"' "$work/notices")" -eq 2 ] || fail "a notice more than the two late alerts"
  ;;
*)
  fail "unknown mode $mode"
  ;;
esac
echo "passed"
