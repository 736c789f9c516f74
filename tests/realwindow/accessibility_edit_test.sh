#!/usr/bin/env bash
# What assistive software sets through AT-SPI reaches the program as typing and
# clicks do: both windows driven through the accessibility interface alone, on a
# private session bus and a private accessibility bus. The dialog opened by its menu
# item; a slot-count option's Toggle runs the slot-count action; text set and
# inserted into the boxes goes through the field rules; a "記載" box toggled; " OK"
# pressed; the main window then shows the committed cells.
# Usage: accessibility_edit_test.sh VEMRA
vemra=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
cd "$HOME"
source "$here/atspi_buses.sh"

start_vemra "2024-03-05 09:04:30"
wait_window Vemra 60

# Slot 1's box `name` reads `text` with the caret at `offset`, as AT-SPI reads them;
# printed as a row of the table of edits, after what was done (`what`).
expect_box() {
  local got
  got=$(atspi text text "日程１ $1")
  [ "$got" = "$2"$'\t'"$3" ] || fail "$1 reads \"${got%$'\t'*}\" with the caret at ${got##*$'\t'}, not \"$2\" at $3"
  echo "| $4 | 日程１ $1 | \"$2\", caret $3 |"
}

atspi action "menu item" '項目入力.*' Press || fail "項目入力 cannot be pressed"
dialog_size() { size=$(atspi size filler 項目設定 2>/dev/null); }
poll 20 dialog_size
echo "entry dialog: $size"
[ "$size" = 416x41 ] || fail "the dialog opens $size"

# The slot-count option " 1" toggled: the slot-count action grows the dialog.
atspi action "radio button" ' ?1' Toggle || fail "the option 1 cannot be toggled"
grown() { dialog_size && [ "${size#*x}" -gt 41 ]; }
poll 20 grown
[ "$(atspi checked "radio button" ' ?1')" = 1 ] || fail "the option 1 is not on"
echo "| Toggle | dlg.Op1(0) \" 1\" | the dialog $size |"

atspi set-text text "日程１ 日程項目" ABC || fail "the name cannot be set"
expect_box 日程項目 ABC 3 SetTextContents
# An hour above 24 is blanked by the hour's rule; its rewrite comes back.
atspi set-text text "日程１ 開始時刻 時" 25 || fail "the start hour cannot be set"
expect_box "開始時刻 時" " " 1 "SetTextContents 25"
atspi set-text text "日程１ 開始時刻 時" 9 || fail "the start hour cannot be set"
expect_box "開始時刻 時" 9 1 SetTextContents
atspi set-text text "日程１ 開始時刻 分" 5 || fail "the start minute cannot be set"
atspi insert-text text "日程１ 開始時刻 分" 0 0 || fail "the start minute cannot be inserted into"
expect_box "開始時刻 分" 05 2 "SetTextContents 5, InsertText 0 at 0"
atspi set-text text "日程１ 終了時刻 時" 9 || fail "the end hour cannot be set"
atspi set-text text "日程１ 終了時刻 分" 30 || fail "the end minute cannot be set"
expect_box "終了時刻 分" 30 2 SetTextContents
# The two "記載" boxes, unchecked while the slot had no times, toggled on: the times
# are counted down once committed.
for row in 開始時刻 終了時刻; do
  check=$'記載\t日程１ '$row
  [ "$(atspi checked "check box" "$check")" = 0 ] || fail "the $row's 記載 opens checked"
  atspi action "check box" "$check" Toggle || fail "the $row's 記載 cannot be toggled"
  checked() { [ "$(atspi checked "check box" "$check")" = 1 ]; }
  poll 10 checked
  echo "| Toggle | 日程１ $row 記載 | checked |"
done

# " OK" commits: the dialog goes and the main window shows the day.
atspi action "push button" ' ?OK' Press || fail "the dialog's OK cannot be pressed"
no_dialog() { ! dialog_size; }
poll 20 no_dialog
committed() {
  tree
  showing frame '^ABC$' | matches . && showing label '^0:00:[0-9][0-9]$' | matches . &&
    showing label '^0:25:[0-9][0-9]$' | matches .
}
poll 20 committed
echo "| Press | dlg.C1 \" OK\" | main window: slot 1 \"ABC\", 9:05 to 9:30, both counted down |"
for cell in 9 05 30; do
  showing label "^$cell\$" | matches . || fail "the committed cell $cell is not shown"
done
check_vemra_log
echo "PASS"
