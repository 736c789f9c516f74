#!/usr/bin/env bash
# Takes a screenshot of the real main window as a user sees it: Vemra under Xvfb with
# a window manager (openbox), so that the title bar is there too.
# Usage: scripts/screenshot.sh [output.png]   (default: docs/main-window-startup.png)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/main-window-startup.png}
build=${VEMRA_BUILD_DIR:-build/release}

bash scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target vemra >/dev/null

work=$(mktemp -d)
pids=()
cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  [ -n "${VEMRA_KEEP:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT

# Polls `command...` every 0.1 s until it succeeds, for at most `seconds`.
poll() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    if ((SECONDS >= deadline)); then
      echo "screenshot: timed out waiting for: $*" >&2
      return 1
    fi
    sleep 0.1
  done
}

# Xvfb picks a free display and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
poll 20 test -s "$work/display"
export DISPLAY=":$(cat "$work/display")"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
poll 20 wm_ready

"$build/vemra" >"$work/vemra.log" 2>&1 &
pids+=($!)
find_window() { xdotool search --onlyvisible --name '^Vemra$' >"$work/wid" 2>/dev/null; }
poll 20 find_window
wid=$(head -n 1 "$work/wid")

# The window is drawn once two grabs in a row agree.
grab() { import -window "$wid" -frame "$1" 2>/dev/null; }
settled() {
  grab "$work/a.png" && grab "$work/b.png" &&
    [ "$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true)" = 0 ]
}
poll 20 settled
mkdir -p "$(dirname "$out")"
cp "$work/b.png" "$out"
echo "screenshot: $out ($(identify -format '%wx%h' "$out"))"
