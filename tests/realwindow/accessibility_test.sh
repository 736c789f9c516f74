#!/usr/bin/env bash
# What a screen reader finds in the running program: the accessibility tree read
# through AT-SPI on a private session bus and a private accessibility bus, at
# start-up (the warning) and with a day of one slot committed by keys (the
# countdowns), the entry dialog's controls and its date frame reachable with the
# keyboard and named.
# Usage: accessibility_test.sh VEMRA
vemra=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
cd "$HOME"

source "$here/atspi_buses.sh"

check_labels_not_focusable() {
  if awk -F'\t' '$2 == "label" && $4 ~ /focusable/' "$work/tree.txt" | matches .; then
    fail "focusable labels: $(awk -F'\t' '$2 == "label" && $4 ~ /focusable/' "$work/tree.txt")"
  fi
}

start_vemra "2024-03-05 09:04:30"
wait_window Vemra 60
main=$window_id
tree
showing frame '^Vemra$' | matches . || fail "the main window has no frame named Vemra"
showing label '今日の日付ではありません！' | matches . || fail "the warning cannot be read"
showing label '^2024/03/05\(Tuesday\)$' | matches . || fail "the date cannot be read"
showing label '^09:04:[0-9][0-9]$' | matches . || fail "the time cannot be read"
showing frame '^現在日時$' | matches . || fail "the clock frame has no name"
# Every menu item has its text; the menus themselves are reached with their access keys.
for item in ファイル 表示設定 項目入力 ファイルの保存又は開く 名前を付けて保存 終了 英語 日本語 \
  24時間 12時間 青 緑 黄 黒 赤; do
  awk -F'\t' -v n="$item" '$2 == "menu item" && index($3, n) == 1' "$work/tree.txt" | matches . ||
    fail "no menu item $item"
done
check_labels_not_focusable
# The record buttons (shown with a file open) are reached with Tab.
for button in 前のﾃﾞｰﾀ 次のﾃﾞｰﾀ; do
  awk -F'\t' -v n="$button" '$2 == "push button" && $3 == n && $4 ~ /focusable/' \
    "$work/tree.txt" | matches . || fail "$button is not in the tree or not focusable"
done

# The dialog opened with its access key, on its first slot-count option: one slot.
activate "$main"
keys alt+c
wait_window "項目設定"
keys space
# The date frame, through the menu bar that Alt alone reaches: its boxes named by
# their captions, its labels, its OK and the dialog's "キャンセル".
keys alt Return
date_frame() { tree; showing panel '^日付設定$' | matches .; }
poll 20 date_frame
showing "menu item" '^日付設定$' | matches . || fail "the menu item 日付設定 cannot be read"
for label in 使用日付 年 月 日 使用メモ; do
  showing label "^$label\$" | matches . || fail "the date frame's label $label cannot be read"
done
for box in "使用日付 年" "使用日付 月" "使用日付 日" 使用メモ; do
  showing text "^$box\$" | matches . || fail "the date frame's box $box cannot be read"
done
showing "push button" '^OK$' | matches . || fail "the date frame's OK cannot be read"
showing "push button" '^キャンセル$' | matches . || fail "キャンセル cannot be read"
check_labels_not_focusable
# Its OK, the last control before the options, closes it.
keys shift+Tab space
no_date_frame() { tree; ! showing panel '^日付設定$' | matches .; }
poll 20 no_date_frame

# A day of one slot, 9:05 to 9:30, typed in past " OK" and "キャンセル": the options
# are one radio group, one Tab stop.
keys $(repeat Tab 3)
type_text Standup
keys Tab Tab
type_text 9
keys Tab
type_text 05
keys Tab space Tab Tab
type_text 9
keys Tab
type_text 30
keys Tab space
tree
# The dialog's controls can all be reached with Tab; its labels cannot.
for role in "push button" "radio button" "check box" "text"; do
  count=$(awk -F'\t' -v r="$role" '$2 == r && $4 ~ /showing/' "$work/tree.txt" | wc -l)
  unreachable=$(awk -F'\t' -v r="$role" '$2 == r && $4 ~ /showing/ && $4 !~ /focusable/' \
    "$work/tree.txt")
  ((count > 0)) || fail "no $role in the dialog"
  [ -z "$unreachable" ] || fail "not focusable: $unreachable"
done
showing "push button" '^ ?OK$' | matches . || fail "the dialog's OK cannot be read"
showing "push button" '^キャンセル$' | matches . || fail "キャンセル cannot be read"
for option in 1 2 3 4 5; do
  showing "radio button" "^ ?$option\$" | matches . || fail "the slot-count option $option cannot be read"
done
check_labels_not_focusable
# Each box of the slot says which it is, and none is read by its frame's title alone.
for box in 日程項目 開始時刻の見出し "開始時刻 時" "開始時刻 分" 終了時刻の見出し "終了時刻 時" \
  "終了時刻 分"; do
  showing text "^日程１ $box\$" | matches . || fail "slot 1's box $box cannot be read"
done
alike=$(awk -F'\t' '$2 == "text" && $4 ~ /showing/' "$work/tree.txt" | cut -f3 | sort | uniq -d)
[ -z "$alike" ] || fail "boxes read alike: $alike"
for row in 開始時刻 終了時刻; do
  awk -F'\t' -v d="日程１ $row" '$2 == "check box" && $3 == "記載" && $4 ~ /showing/ && $5 == d' \
    "$work/tree.txt" | matches . || fail "slot 1's 記載 box of $row cannot be told apart"
done
# The hidden slots' boxes are named as well.
awk -F'\t' '$2 == "text" && $3 == "日程５ 終了時刻 分"' "$work/tree.txt" | matches . ||
  fail "slot 5's boxes have no names"
# Back over the slot's nine controls and "キャンセル" to " OK".
keys $(repeat shift+Tab 10) space
no_dialog() { ! xdotool search --onlyvisible --name '^項目設定$' >/dev/null 2>&1; }
poll 20 no_dialog

# The countdowns of the day, as they run; the warning has gone.
counted() {
  tree
  [ "$(showing label '^[0-9]+:[0-9][0-9]:[0-9][0-9]$' | wc -l)" -ge 3 ]
}
poll 20 counted
showing label '^0:00:[0-9][0-9]$' | matches . || fail "the start countdown cannot be read"
showing label '^0:25:[0-9][0-9]$' | matches . || fail "the end countdown cannot be read"
showing frame '^Standup$' | matches . || fail "the slot's frame has no name"
if showing label '今日の日付ではありません！' | matches .; then fail "the warning is still read"; fi
check_labels_not_focusable
check_vemra_log
echo "PASS"
