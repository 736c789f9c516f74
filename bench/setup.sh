#!/usr/bin/env bash
# Installs the Debian 12 packages the measuring scripts in bench/ need beyond the
# build's own (scripts/install-deps.sh): xclock, which bench/measure_idle.sh measures
# beside the program, and perf, to profile the program at rest.
# Asks apt only when something is missing; uses sudo only when not root.
set -euo pipefail
packages=(x11-apps linux-perf)
missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done
[ ${#missing[@]} -gt 0 ] || exit 0
echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
