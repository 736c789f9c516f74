#!/usr/bin/env bash
# `vemra --status` against the built program itself, on a session bus of the test's
# own: the program runs offscreen with today's schedule file and its clock moved by
# libfaketime (an offset read from a file, so the test moves it), and --status, run
# with no display at all, prints the next time in each form; --follow prints a line at
# each change and the "no Vemra" line once the program has ended.
# Usage: status_test.sh VEMRA
vemra=$(realpath "$1")
command -v dbus-daemon >/dev/null || { echo "SKIP: dbus-daemon is not installed"; exit 77; }
source "$(dirname "$0")/session.sh"
export TZ=UTC

source "$(dirname "$0")/session_bus.sh"

# The faked clock is the real one moved by an offset, standing at chosen times of today.
today=$(date -u +%F)
set_clock() {
  printf '%+d\n' $(($(date -u -d "$today $1" +%s) - $(date -u +%s))) >"$work/faketime.new"
  mv "$work/faketime.new" "$work/faketime"
}
set_clock 09:03:30
write_record "$(date -u -d "$today" +%Y%m%d)" 2 Standup 9 05 9 30 Lunch 12 00 13 00 \
  >"$HOME/DAY"
cd "$HOME"
env LD_PRELOAD="$faketime_library" FAKETIME_TIMESTAMP_FILE="$work/faketime" FAKETIME_NO_CACHE=1 \
  FAKETIME_DONT_FAKE_MONOTONIC=1 FAKETIME_FORCE_MONOTONIC_FIX=0 QT_QPA_PLATFORM=offscreen \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
  "$vemra" DAY >>"$work/vemra.log" 2>&1 &
vemra_pid=$!
pids+=("$vemra_pid")

# --status itself: no display, no faked clock.
status() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$vemra" --status "$@"; }
# The clock is held at 9:03:30 until the program answers, however long it takes to start.
answers() {
  set_clock 09:03:30
  line=$(status) || return 1
  [ "$line" = "Standup 9:05 まで 2分" ]
}
poll_for 30 "vemra --status to answer with the day" answers
echo "--status: $line"
json=$(status --json)
echo "--status --json: $json"
[ "$json" = '{"class":"soon","percentage":96,"text":"Standup 9:05 まで 2分","tooltip":"Standup 9:05〜9:30\nLunch 12:00〜13:00"}' ] ||
  fail "the JSON form differs"

status --follow >"$work/follow" 2>"$work/follow.log" &
follow_pid=$!
pids+=("$follow_pid")
lines() { [ "$(wc -l <"$work/follow")" -ge "$1" ]; }
poll_for 10 "the first line of --follow" lines 1
set_clock 09:05:10
poll_for 10 "--follow's line after the start time" lines 2
set_clock 13:00:05
poll_for 10 "--follow's line once all times have come" lines 3
end_program
poll_for 10 "--follow's line once Vemra has ended" lines 4
running "$follow_pid" || fail "--follow ended with Vemra"
echo "--status --follow:"
cat "$work/follow"
expected="Standup 9:05 まで 2分
Standup 9:30 終了まで 25分
本日の予定は終了
Vemra 未起動"
[ "$(cat "$work/follow")" = "$expected" ] || fail "--follow printed other lines"

status_now=0
line=$(status) || status_now=$?
echo "--status with no Vemra: $line (exit status $status_now)"
[ "$line" = "Vemra 未起動" ] && [ "$status_now" = 3 ] || fail "no Vemra reads otherwise"
check_vemra_log
