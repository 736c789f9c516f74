#!/usr/bin/env bash
# The tray icon in the X11 system tray: on an X server of the test's own, a tray that
# embeds what docks (vemra_fake_tray), and a session bus of the test's own with no
# StatusNotifierWatcher on it, so that Qt docks its icon window there. The program
# with "トレイに表示" remembered docks at start, the window given the tray's slot size
# and drawn over it (more than the tray's own colour, the commonest colour reaching
# each edge of the slot); turned off through its menu it leaves the tray; started with
# it off it does not dock until the item is chosen, which a tray owner makes possible;
# and a tray that starts after the program gets the icon.
# Usage: xembed_tray_test.sh VEMRA FAKE_TRAY SLOT_SIZE [argb]
vemra=$(realpath "$1")
fake_tray=$(realpath "$2")
slot=$3
visual=${4:-}
command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit 77; }
command -v openbox >/dev/null || { echo "SKIP: openbox is not installed"; exit 77; }
command -v xdotool >/dev/null || { echo "SKIP: xdotool is not installed"; exit 77; }
command -v dbus-daemon >/dev/null || { echo "SKIP: dbus-daemon is not installed"; exit 77; }
source "$(dirname "$0")/x_session.sh"
source "$(dirname "$0")/session_bus.sh"
# Qt's generic desktop: its tray goes over the bus only where a watcher is.
unset QT_QPA_PLATFORMTHEME XDG_CURRENT_DESKTOP DESKTOP_SESSION
export TZ=UTC
settings="$HOME/.config/vemra/vemra.conf"


today=$(date -u +%F)
write_record "$(date -u -d "$today" +%Y%m%d)" 1 Standup 9 05 9 30 >"$HOME/DAY"
mkdir -p "$(dirname "$settings")"
printf '[tray]\nshown=true\n' >"$settings"
cd "$HOME"

# The tray's lines from line `mark` on (the first is 1).
tray_lines() { tail -n "+$1" "$work/tray.log"; }
docked_since() { tray_lines "$1" | matches '^docked '; }
# The window docked from line `mark` on, and its drawing read since.
icon_since() { tray_lines "$1" | awk '$1 == "docked" {print $2; exit}'; }
drawn_over_slot() {
  local icon
  icon=$(icon_since "$1")
  [ -n "$icon" ] || return 1
  tray_lines "$1" | awk -v icon="$icon" -v slot="${slot}x$slot" '
    $1 == "drawn" && $2 == icon && $3 == slot && $5 > 2 && $7 != "#808080" &&
      $9 == "0,0" && $10 == slot {found = 1}
    END {exit !found}'
}
undocked_since() {
  local icon
  icon=$(icon_since "$1")
  tray_lines "$1" | matches -E "^(undocked|unmapped) $icon\$"
}
mark() { echo $(($(wc -l <"$work/tray.log") + 1)); }
# Starts the tray, its lines going on in tray.log, and waits until it owns the
# selection. The tray says why where this X server cannot hold it.
start_tray() {
  local from
  from=$(mark)
  "$fake_tray" "$slot" $visual >>"$work/tray.log" 2>"$work/tray-errors.log" &
  tray_pid=$!
  pids+=("$tray_pid")
  tray_ready() {
    tray_lines "$from" | matches '^ready ' && return 0
    running "$tray_pid" && return 1
    local status=0
    wait "$tray_pid" || status=$?
    ((status == 77)) && skip "$(cat "$work/tray-errors.log")"
    fail "the fake tray ended with status $status"
  }
  poll_for 10 "the fake tray to own the tray selection" tray_ready
}
choose_item() {
  activate "$main"
  keys alt+s t
}

touch "$work/tray.log"
start_tray

# Remembered on: docked at start, at the slot's size, the minutes drawn over it.
start_vemra "$today 09:03:30" DAY
wait_window "DAY: .*" 60
main=$window_id
poll_for 20 "the icon to dock in the tray" docked_since 1
tray_lines 1 | matches -x "docked $(icon_since 1) ${slot}x$slot" ||
  fail "the icon docked at another size than the slot's: $(tray_lines 1 | grep '^docked')"
poll_for 20 "the icon drawn over its ${slot}x$slot slot" drawn_over_slot 1
echo "docked at start:"
tray_lines 1

# Turned off through the menu: it leaves the tray, and that is remembered.
from=$(mark)
choose_item
poll_for 20 "the icon to leave the tray once the item is chosen" undocked_since 1
matches -x 'shown=false' <"$settings" || fail "the choice is not remembered: $(cat "$settings")"
echo "turned off:"
tray_lines "$from"
end_program

# Remembered off: no docking at start; the item, enabled by the tray owner, docks it.
from=$(mark)
start_vemra "$today 09:03:30" DAY
wait_window "DAY: .*" 60
main=$window_id
activate "$main"
keys alt+s
keys Escape
! docked_since "$from" || fail "the icon docked at a start with the choice off"
choose_item
poll_for 20 "the icon to dock once the item is chosen" docked_since "$from"
poll_for 20 "the icon drawn over its ${slot}x$slot slot once chosen" drawn_over_slot "$from"
matches -x 'shown=true' <"$settings" || fail "the choice is not remembered: $(cat "$settings")"
[ "$(tray_lines "$from" | grep -c '^docked ')" = 1 ] || fail "the icon docked more than once"
echo "turned on:"
tray_lines "$from"
end_program

# A tray that comes after the program, as a panel started after it at login: the
# icon chosen docks there.
end_processes "$tray_pid"
start_vemra "$today 09:03:30" DAY
wait_window "DAY: .*" 60
from=$(mark)
start_tray
poll_for 30 "the icon to dock in a tray started after the program" docked_since "$from"
poll_for 20 "the icon drawn over its ${slot}x$slot slot in the later tray" drawn_over_slot "$from"
echo "in a later tray:"
tray_lines "$from"
end_program
check_vemra_log
