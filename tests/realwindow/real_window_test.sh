#!/usr/bin/env bash
# The real program on a real X server, driven as a person would: its clock set by
# libfaketime, the entry dialog opened through the menu, a day typed and committed
# with key presses, the day saved and opened again from the command line a day later.
# Checks what a person sees (window sizes, title, the countdown moving) and leaves the
# screenshots in the output directory.
# Usage: real_window_test.sh VEMRA OUTPUT_DIRECTORY [SCALE]
vemra=$(realpath "$1")
out=$(realpath -m "$2")
scale=${3:-1}
source "$(dirname "$0")/x_session.sh"
mkdir -p "$out"
if [ "$scale" != 1 ]; then export QT_SCALE_FACTOR=$scale; fi
suffix=$([ "$scale" = 1 ] && echo "" || echo "-scale$scale")

# The main window's client size in device-independent pixels: 7548 twips wide; the
# heights below the start-up size are the layouts' outer heights (3150, 5550, 8000
# twips for 1, 3, 5 slots) less the 618 twips of decoration they were made for,
# against the start-up's clock band of 1332 twips.
width=503
declare -A below_startup=([1]=80 [3]=240 [5]=403)
expect_width=$((width * scale))

cd "$HOME"
start_vemra "2024-03-05 09:04:30"
wait_window Vemra 60
main=$window_id
[ "$(xdotool getwindowname "$main")" = Vemra ] || fail "title: $(xdotool getwindowname "$main")"
startup=$(client_size "$main")
startup_height=${startup#*x}
[ "${startup%x*}" = "$expect_width" ] || fail "start-up width ${startup%x*}, not $expect_width"
echo "start-up: $startup"
grab_settled "$main" "$out/main-window-startup$suffix.png"

height_for() { echo $((startup_height + below_startup[$1] * scale)); }
wait_height() {
  local want=$1
  has_height() { [ "$(client_size "$main")" = "${expect_width}x$want" ]; }
  poll 20 has_height
}

# The entry dialog has closed: nothing of it lies over the main window's grab.
dialog_gone() {
  no_dialog() { ! xdotool search --onlyvisible --name '^項目設定$' >/dev/null 2>&1; }
  poll 20 no_dialog
}

# "項目入力(&C)" with its access key; the dialog opens focused on its slot-count
# option that is on, or on the first when none is. The options are one radio group:
# one Tab stop, the arrow keys moving the selection.
open_dialog() {
  activate "$main"
  keys alt+c
  wait_window "項目設定"
  dialog=$window_id
}

# One slot's boxes from its name on: name, start caption (kept), hour, minute,
# "記載" checked, end caption (kept), hour, minute, "記載" checked; on to the next.
type_slot() {
  type_text "$1"
  keys Tab Tab
  type_text "$2"
  keys Tab
  type_text "$3"
  keys Tab space Tab Tab
  type_text "$4"
  keys Tab
  type_text "$5"
  keys Tab space Tab
}

# One slot, then five: the window takes each day's height.
for count in 1 5; do
  open_dialog
  # The first option on (it may be already), right to the option of `count` slots,
  # then Tab to " OK".
  keys space $(repeat Right $((count - 1))) Tab space
  wait_height "$(height_for "$count")"
  dialog_gone
  echo "$count slot(s): $(client_size "$main")"
done

# A day of three slots, typed in: from option 5, which is on, left to option 3, then
# past " OK" and "キャンセル" to the first name.
open_dialog
keys Left Left Tab Tab Tab
type_slot Standup 9 05 9 30
type_slot Review 10 00 11 30
type_slot Lunch 12 00 13 00
grab_settled "$dialog" "$out/entry-dialog$suffix.png"
# Back over the three slots' 27 controls and "キャンセル" to " OK".
keys $(repeat shift+Tab 29) space
wait_height "$(height_for 3)"
dialog_gone
echo "3 slots: $(client_size "$main")"
grab_settled "$main" "$work/before.png"

# A second later the clock and every countdown have moved on, and nothing else has.
# Two grabs can agree while the window has not yet drawn what the dialog's closing
# uncovered (a slow machine, the rows built at the commit): so each change is
# measured against the grab before it, and the first that lies wholly in the
# countdown column passes. A window whose left part changes every second fails at the
# deadline.
changed_region() {  # before after -> "w h x y" of what differs
  compare "$1" "$2" -compose src -highlight-color white -lowlight-color black \
    "$work/diff.png" 2>/dev/null
  convert "$work/diff.png" -trim -format '%w %h %X %Y' info: | tr -d +
}
only_countdowns_moved() {
  import -window "$main" -frame "$work/after.png" 2>/dev/null || return 1
  [ "$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)" != 0 ] ||
    return 1
  read -r changed_w changed_h changed_x changed_y <<<"$(changed_region "$work/before.png" "$work/after.png")"
  echo "changed: ${changed_w}x${changed_h} at $changed_x,$changed_y"
  if ((changed_x < 330 * scale)); then
    cp "$work/after.png" "$work/before.png"
    return 1
  fi
}
poll 20 only_countdowns_moved
cp "$work/before.png" "$out/main-window-three-slots$suffix.png"
# The countdown column and the clock's time are on the right; the date, captions and
# hours on the left stay; the change reaches down to the last slot's end countdown.
((changed_y + changed_h >= $(height_for 3) - 60 * scale)) || fail "the last countdown did not change"

# Saved with "名前を付けて保存" (Ctrl+B): the name, then OK to create the file.
activate "$main"
keys ctrl+b
wait_window "ﾌｧｲﾙ名の入力"
type_text day3
keys Return
wait_window "ﾌｧｲﾙの作成 \\?"
keys Return
poll 20 test -s "$HOME/DAY3"
# The record is written whole at once; the program is ended by its PID.
end_program

# The next morning, the file named on the command line, in lower case: it is opened
# as typed into the file box, without a question, and its day is not today's.
start_vemra "2024-03-06 08:00:00" day3
wait_window "DAY3: .*" 60
main=$window_id
wait_height "$(height_for 3)"
grab_settled "$main" "$out/main-window-warning$suffix.png"
title=$(xdotool getwindowname "$main")
echo "opened from the command line: $(client_size "$main"), title \"$title\""
# The caption names the file as typed, upper-cased, and its one record.
[ "$title" = "DAY3: ﾚｺｰﾄﾞ  1 /  1" ] || fail "title after opening: $title"
if xdotool search --onlyvisible --name "^ﾌｧｲﾙの作成 \\?\$" >/dev/null 2>&1; then
  fail "an existing file was asked about"
fi
end_program

# Started in the root directory, as a launcher may: a bare name lands in the home.
cd /
start_vemra "2024-03-06 08:00:00" rootday
wait_window "ﾌｧｲﾙの作成 \\?" 60
keys Return
poll 20 test -s "$HOME/ROOTDAY"
[ ! -e /ROOTDAY ] || fail "a file was created in /"

# "終了" (Ctrl+X) and OK end the program itself; a sanitizer build then checks for
# leaks, and what it finds is in the program's output.
wait_window "ROOTDAY: .*"
main=$window_id
keys ctrl+x
# The question's box has the program's name for its title, as the main window had.
wait_window Vemra 20 "$main"
keys Return
expect_clean_exit
echo "PASS"
