#!/usr/bin/env bash
# The hostile-source table: each way a server, a file or the settings can attack the
# calendar source, read by bench/calendar_source_hostile.cpp in a process of its own.
# Usage: bench/calendar_hostile.sh <build folder> [timeout ms, default the program's 20000]
set -euo pipefail
build=$1
timeout=${2:-20000}
here=$(cd "$(dirname "$0")" && pwd)
driver=$build/bench/vemra_bench_calendar_source
work=$(mktemp -d)
out=$work/server.out
python3 "$here/../tests/platform/network/calendar_http_server.py" >"$out" &
server=$!
trap 'kill $server; rm -rf "$work"' EXIT
for _ in $(seq 100); do grep -q '^PORT ' "$out" && break; sleep 0.1; done
port=$(sed -n 's/^PORT //p' "$out")
base=http://127.0.0.1:$port
for path in chunked-endless.ics length-endless.ics unframed-endless.ics endless.ics \
  endless-header-line.ics endless-headers.ics huge-header.ics slow-header.ics gzip-bomb.ics \
  gzip-broken.ics to-file to-data to-ftp to-javascript loop hops/6 unauthorized.ics broken.ics \
  login.html calendar.ics; do
  printf '%s\t' "/$path"
  "$driver" "$base/$path?secret=1" "$timeout"
done
mkfifo "$work/fifo.ics"
printf 'fifo\t'
"$driver" "$work/fifo.ics" "$timeout"
printf 'dev-zero\t'
"$driver" /dev/zero "$timeout"
{
  printf '[notices]\nreminder=5\n[calendar]\nsource=https://cal.example/'
  head -c 100000000 /dev/zero | tr '\0' x
  printf '\n'
} >"$work/vemra.conf"
printf '100 MB settings line\t'
"$driver" --settings "$work/vemra.conf"
