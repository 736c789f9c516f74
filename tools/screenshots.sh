#!/usr/bin/env bash
# Remakes the screenshots in docs/: the real program on a private X server with
# openbox, its clock set by libfaketime to Tuesday 2024-03-05 09:04:30, the day typed
# into the entry dialog with key presses (the real-window test, which also checks
# them). Start-up, a day of three slots, the entry dialog, and the warning panel
# (the day opened from the command line the next morning); and the day of three
# slots at a scale factor of 2.
# Usage: tools/screenshots.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build=${VEMRA_BUILD_DIR:-build/release}

bash scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target vemra >/dev/null

bash tests/realwindow/real_window_test.sh "$build/vemra" docs 1
# The day of three slots at a scale factor of 2, as on a high-DPI screen.
scaled=$(mktemp -d)
trap 'rm -rf "$scaled"' EXIT
bash tests/realwindow/real_window_test.sh "$build/vemra" "$scaled" 2
cp "$scaled/main-window-three-slots-scale2.png" docs/
for shot in main-window-startup main-window-three-slots entry-dialog main-window-warning \
  main-window-three-slots-scale2; do
  echo "docs/$shot.png $(identify -format '%wx%h' "docs/$shot.png")"
done
