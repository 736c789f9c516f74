#!/usr/bin/env bash
# Runs a widget test binary on an X server of its own through xvfb-run; exit 77 (the
# test is skipped) when xvfb-run is not installed.
set -euo pipefail
command -v xvfb-run >/dev/null || {
  echo "skipped: xvfb-run is not installed (Debian package xvfb)"
  exit 77
}
exec xvfb-run -a "$@"
