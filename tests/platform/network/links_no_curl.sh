#!/usr/bin/env bash
# Fails when the program, or any library it loads at start, names libcurl: libcurl and
# what it pulls in are loaded only at the first address read.
set -euo pipefail
program=$1
command -v ldd >/dev/null || {
  echo "skipped: ldd is not installed (Debian package libc-bin)"
  exit 77
}
libraries=$(ldd "$program")
if grep -i 'libcurl' <<<"$libraries"; then
  echo "FAIL: $program loads libcurl at start"
  exit 1
fi
# The check itself sees the program's libraries.
grep -q 'libQt6Core' <<<"$libraries" || {
  echo "FAIL: ldd listed none of the program's libraries:"
  echo "$libraries"
  exit 1
}
echo "no libcurl among $(wc -l <<<"$libraries") libraries"
