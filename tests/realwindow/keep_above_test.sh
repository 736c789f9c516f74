#!/usr/bin/env bash
# "常に手前に表示" on a real X server under a window manager: the menu item has the
# window manager keep the window above (_NET_WM_STATE_ABOVE on the window) and let it
# go again, the window staying where it was, and the choice is there at the next start.
# Usage: keep_above_test.sh VEMRA
vemra=$(realpath "$1")
command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit 77; }
command -v openbox >/dev/null || { echo "SKIP: openbox is not installed"; exit 77; }
command -v xprop >/dev/null || { echo "SKIP: xprop is not installed (x11-utils)"; exit 77; }
source "$(dirname "$0")/x_session.sh"
settings="$HOME/.config/vemra/vemra.conf"

above() { xprop -id "$main" _NET_WM_STATE 2>/dev/null | matches _NET_WM_STATE_ABOVE; }
not_above() { xprop -id "$main" _NET_WM_STATE >/dev/null 2>&1 && ! above; }
# The window's place on the screen, frame included, as the window manager keeps it.
place() { xdotool getwindowgeometry "$main" | awk '/Position:/ {print $2}'; }
choose_item() {
  activate "$main"
  keys alt+s a
}

cd "$HOME"
start_vemra "2024-03-05 09:04:30"
wait_window Vemra 60
main=$window_id
poll_for 10 "the window's state without _NET_WM_STATE_ABOVE at start" not_above
before=$(place)

choose_item
poll_for 10 "_NET_WM_STATE_ABOVE once the item is chosen" above
[ "$(place)" = "$before" ] || fail "the window moved from $before to $(place)"
xdotool search --onlyvisible --name '^Vemra$' | matches -x "$main" ||
  fail "the window is no longer shown as it was"
matches -x 'keepAbove=true' <"$settings" || fail "the choice is not remembered: $(cat "$settings")"
echo "above: $(xprop -id "$main" _NET_WM_STATE), at $(place)"

choose_item
poll_for 10 "_NET_WM_STATE_ABOVE gone once the item is chosen again" not_above
[ "$(place)" = "$before" ] || fail "the window moved from $before to $(place)"
matches -x 'keepAbove=false' <"$settings" || fail "the choice is not remembered: $(cat "$settings")"
echo "not above: $(xprop -id "$main" _NET_WM_STATE), at $(place)"

# Remembered: the next start is kept above from its first picture on.
choose_item
poll_for 10 "_NET_WM_STATE_ABOVE again" above
end_program
start_vemra "2024-03-05 09:04:30"
wait_window Vemra 60
main=$window_id
poll_for 10 "_NET_WM_STATE_ABOVE at the next start" above
echo "at the next start: $(xprop -id "$main" _NET_WM_STATE)"
end_program
check_vemra_log
