#!/usr/bin/env bash
# The program native on Wayland: a Weston of the test's own (its headless backend,
# listening on a socket in the test's own runtime directory), the Wayland platform
# plugin forced, so that nothing falls back to X11 unseen. Read and driven through
# AT-SPI on private buses alone, as the compositor gives the test no input: the
# window's client size at start-up and at 1 and 5 slots, the menus, the entry dialog
# opened and committed, the clock ticking, the window minimised and restored (Wayland
# does not tell a client it is minimised: the clock and the caption go on as
# restored), and the exit question.
# Usage: wayland_test.sh VEMRA WINDOW_HOOK
vemra=$(realpath "$1")
hook=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/session.sh"
cd "$HOME"

command -v weston >/dev/null || skip "weston is not installed (Debian package weston)"
compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null ||
  skip "Qt's Wayland platform plugin is not installed (Debian package qt6-wayland)"

# Weston on a socket of its own in the test's runtime directory (mode 0700), headless:
# no display, no input devices, no rendering.
socket=vemra-test
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 --width=1280 \
  --height=1024 --no-config >"$work/weston.log" 2>&1 &
weston_pid=$!
pids+=("$weston_pid")
weston_up() {
  [ -S "$XDG_RUNTIME_DIR/$socket" ] && return 0
  kill -0 "$weston_pid" 2>/dev/null ||
    skip "weston could not start: $(tail -n 1 "$work/weston.log")"
  return 1
}
poll 20 weston_up
export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
# The headless compositor renders nothing: shared-memory buffers, no EGL, whose
# libraries would only be loaded and dropped again.
export QT_WAYLAND_DISABLE_HW_INTEGRATION=1
# Under AddressSanitizer, no leak check at exit: Qt's Wayland plugin leaves the
# proxies of the compositor's globals to the end of the process, and one more block
# is allocated in a plugin unloaded by then, which LeakSanitizer cannot name, so no
# suppression can single it out. The program's own allocations are leak-checked by
# the tests on X.
if [ -n "${ASAN_OPTIONS:-}" ]; then export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"; fi

source "$here/atspi_buses.sh"

# The program runs on Qt's Wayland plugin, and no X11 plugin is loaded.
check_wayland() {
  local maps
  maps=$(cat "/proc/$vemra_pid/maps")
  grep -q 'libqwayland-' <<<"$maps" || fail "the Wayland platform plugin is not loaded"
  if grep -q 'libqxcb' <<<"$maps"; then fail "the X11 platform plugin is loaded"; fi
}
# The main window's frame, read by its caption (a regular expression), into `size`.
frame_size() { size=$(atspi size frame "$1" 2>/dev/null); }
wait_frame() { poll "${2:-30}" frame_size "$1"; }
# The time label as the program shows it, into `now`.
read_time() { now=$(atspi text label '[0-9]{2}:[0-9]{2}:[0-9]{2}' 2>/dev/null | cut -f1) && [ -n "$now" ]; }
# Polls until the time label reads other than `before`.
ticked() { read_time && [ "$now" != "$1" ]; }
# The clock seen ticking: the time label read twice across a second.
ticking() {
  poll 10 read_time
  local first=$now
  poll 5 ticked "$first"
  echo "$1: clock $first, then $now"
}

# Start-up: the clock band and the warning.
start_vemra "2024-03-05 09:04:30"
wait_frame Vemra 60
check_wayland
startup=$size
echo "start-up: $startup"
[ "${startup%x*}" = 503 ] || fail "start-up width ${startup%x*}, not 503"
startup_height=${startup#*x}

# Every menu item has its text.
tree
for item in ファイル 表示設定 項目入力 ファイルの保存又は開く 名前を付けて保存 終了 英語 日本語 \
  24時間 12時間 青 緑 黄 黒 赤; do
  awk -F'\t' -v n="$item" '$2 == "menu item" && index($3, n) == 1' "$work/tree.txt" | matches . ||
    fail "no menu item $item"
done

# The exit question: "終了" asks; "キャンセル" keeps the program running.
question() {
  tree
  showing alert '^Vemra$' | matches . && showing label '^Vemraを終了しますか？$' | matches .
}
atspi action "menu item" '終了' Press || fail "終了 cannot be pressed"
poll 20 question
showing "push button" '^OK$' | matches . || fail "the question has no OK"
atspi action "push button" 'キャンセル' Press || fail "キャンセル cannot be pressed"
no_question() { tree; ! showing alert '^Vemra$' | matches .; }
poll 20 no_question
program_ended && fail "the program ended on キャンセル"

# The entry dialog, opened by its menu item: one slot chosen and committed with " OK".
atspi action "menu item" '項目入力.*' Press || fail "項目入力 cannot be pressed"
dialog_open() { atspi size filler "項目設定" >/dev/null 2>&1; }
poll 20 dialog_open
echo "entry dialog: $(atspi size filler "項目設定")"
atspi action "radio button" ' ?1' Toggle || fail "the option 1 cannot be toggled"
atspi action "push button" ' ?OK' Press || fail "the dialog's OK cannot be pressed"
no_dialog() { ! dialog_open; }
poll 20 no_dialog
has_height() { frame_size Vemra && [ "$size" = "503x$1" ]; }
poll 20 has_height $((startup_height + 80))
echo "1 slot: $size"
end_program

# A day of five slots opened from the command line, with the hook that minimises.
write_record 20240305 5 A 9 10 9 20 B 10 00 10 30 C 11 00 11 30 D 13 00 14 00 E 15 00 16 00 \
  >"$HOME/FIVE"
mkfifo "$work/hook"
export VEMRA_WINDOW_HOOK_FIFO="$work/hook"
preload=$hook
start_vemra "2024-03-05 09:04:30" FIVE
caption='FIVE: ﾚｺｰﾄﾞ  1 /  1'
wait_frame "$caption" 60
check_wayland
[ "$size" = "503x$((startup_height + 403))" ] || fail "5 slots: $size, not 503x$((startup_height + 403))"
echo "5 slots: $size"

ticking "5 slots"

# Minimised and restored as through the decoration's button. The compositor hides the
# window but never tells the program, and Qt reports the window restored at once: the
# program sees it minimised for an instant. The caption is then the record's, or the
# date and time of a tick that fell in that instant, kept as after any restoring;
# it no longer follows the clock, which runs on.
main_caption() {
  tree
  shown=$(awk -F'\t' '$1 == 1 && $2 == "frame" {print $3; exit}' "$work/tree.txt")
  [ -n "$shown" ]
}
for request in minimise restore; do
  echo "$request" >"$work/hook"
  ticking "$request"
  poll 10 main_caption
  first=$shown
  [ "$first" = "$caption" ] || [[ $first =~ ^2024/03/05/9:0[4-9]:[0-9]{2}$ ]] ||
    fail "after $request the caption is \"$first\""
  ticking "$request, later"
  poll 10 main_caption
  [ "$shown" = "$first" ] || fail "after $request the caption follows the clock: $first, then $shown"
  echo "$request: caption \"$shown\""
  caption=$shown
done

# "終了" and OK end the program.
atspi action "menu item" '終了' Press || fail "終了 cannot be pressed"
poll 20 question
atspi action "push button" 'OK' Press || fail "OK cannot be pressed"
expect_clean_exit
echo "PASS"
