#!/usr/bin/env bash
# Closing the window ends the program at once, also while a system bus that takes the
# connection and never answers still holds the thread connecting to it. (Not the
# session bus: Qt's own platform integration waits on that one before the window is
# shown.)
# Usage: silent_bus_exit_test.sh VEMRA
vemra=$(realpath "$1")
source "$(dirname "$0")/x_session.sh"

# A socket that takes connections (the kernel queues them) and never says a word.
python3 -c '
import signal, socket, sys
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind(sys.argv[1])
s.listen(16)
signal.pause()
' "$work/silent" &
pids+=($!)
poll 20 test -S "$work/silent"
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/silent"

cd "$HOME"
start_vemra "2024-03-05 09:04:30"
wait_window Vemra 60
main=$window_id
# The buses are being connected from the window's first paint on.
# The window manager's close, as the title bar's button gives it; asked again every
# second while the window is there (a window manager may pass over a key on a busy
# start), never once the program is ending.
activate "$main"
closed_at=$SECONDS
keys alt+F4
gone() { [ ! -e "/proc/$vemra_pid" ] || [ "$(awk '{print $3}' "/proc/$vemra_pid/stat")" = Z ]; }
polls=0
gone_or_ask() {
  gone && return 0
  polls=$((polls + 1))
  if ((polls % 20 == 0)) && xdotool getwindowname "$main" >/dev/null 2>&1; then
    xdotool windowactivate "$main" >/dev/null 2>&1 || true
    keys alt+F4
  fi
  return 1
}
poll 10 gone_or_ask
expect_clean_exit
echo "ended within $((SECONDS - closed_at)) s of the close, the system bus still silent"
