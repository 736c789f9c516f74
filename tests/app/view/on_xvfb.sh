#!/usr/bin/env bash
# Runs a widget test binary on an X server of its own: Xvfb picks a free display
# itself and tells it (-displayfd), so that servers started at once never race for
# one. Exit 77 (the test is skipped) when Xvfb is not installed. The server is ended
# by its PID, within seconds.
set -euo pipefail
command -v Xvfb >/dev/null || {
  echo "skipped: Xvfb is not installed (Debian package xvfb)"
  exit 77
}
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
end_xvfb() {
  kill -TERM "$xvfb" 2>/dev/null || true
  local deadline=$((SECONDS + 3))
  while kill -0 "$xvfb" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.05; done
  kill -KILL "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  rm -rf "$dir"
}
trap end_xvfb EXIT
# The display's number is written once the server listens.
deadline=$((SECONDS + 20))
until [ -s "$dir/display" ]; do
  kill -0 "$xvfb" 2>/dev/null || {
    echo "FAIL: Xvfb ended while starting: $(tail -n 3 "$dir/xvfb.log")" >&2
    exit 1
  }
  ((SECONDS < deadline)) || {
    echo "FAIL: timed out after 20 s waiting for Xvfb's display number" >&2
    exit 1
  }
  sleep 0.05
done
DISPLAY=":$(cat "$dir/display")" "$@"
