# A private X session for the real-window tests, sourced by them: Xvfb on a free
# display, openbox for title bars, no session bus and no sound server to reach.
# Everything started here is ended by its PID when the test exits.
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"
export QT_QPA_PLATFORM=xcb

# Xvfb picks a free display and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
poll 20 test -s "$work/display"
export DISPLAY=":$(cat "$work/display")"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | matches 'window id'; }
poll 20 wm_ready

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

# The first visible window whose title is exactly `title` (a regular expression),
# other than the window `except`, into window_id. Openbox may pass over a map request
# that comes while it settles: a wide window of that title left unmapped for 5 s is
# mapped again, with a note.
declare -A unmapped_since=()
find_window() {
  local found w
  found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vx "${2:-none}" |
    head -n 1) || true
  if [ -n "$found" ]; then
    window_id=$found
    return 0
  fi
  for w in $(xdotool search --name "^$1\$" 2>/dev/null | grep -vx "${2:-none}"); do
    xwininfo -id "$w" 2>/dev/null | matches 'IsUnMapped' || continue
    xwininfo -id "$w" 2>/dev/null | matches -E 'Width: [0-9]{3,}' || continue
    : "${unmapped_since[$w]:=$SECONDS}"
    if ((SECONDS - unmapped_since[$w] >= 5)); then
      echo "window $w \"$1\" left unmapped by the window manager: mapping it again" >&2
      xdotool windowmap "$w" 2>/dev/null || true
      unmapped_since[$w]=$SECONDS
    fi
  done
  return 1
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

# Keys to the focused window, with a short delay between them as a typist's.
keys() { xdotool key --delay 30 "$@"; }
type_text() { xdotool type --delay 30 "$1"; }
