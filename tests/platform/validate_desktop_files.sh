#!/usr/bin/env bash
# Validates the launcher and the AppStream metainfo as the desktop's own tools read
# them. The component id is the plain "vemra": a reverse-DNS id needs a domain of the
# project's, which it does not have yet, so only that one finding is lowered to a hint.
set -euo pipefail
data=$1
version=$2
desktop-file-validate "$data/vemra.desktop"
appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info "$data/vemra.metainfo.xml"
# The launcher and the metainfo name the same program, icon and binary.
grep -qx 'Icon=vemra' "$data/vemra.desktop"
grep -q '<launchable type="desktop-id">vemra.desktop</launchable>' "$data/vemra.metainfo.xml"
grep -q '<binary>vemra</binary>' "$data/vemra.metainfo.xml"
# The newest release listed is the version the build says.
grep -m1 '<release ' "$data/vemra.metainfo.xml" | grep -q "version=\"$version\"" ||
  { echo "the metainfo's newest release is not $version"; exit 1; }
# The icon renderings are the sizes their folders say.
for png in "$data"/icons/*/vemra.png; do
  size=$(basename "$(dirname "$png")")
  # Width and height: the two big-endian words after the PNG header's chunk name.
  read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$png")
  actual="$(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4))x$(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4))"
  [ "$actual" = "$size" ] || { echo "$png is $actual"; exit 1; }
done
