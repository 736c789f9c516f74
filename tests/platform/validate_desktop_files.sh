#!/usr/bin/env bash
# Validates the launcher and the AppStream metainfo as the desktop's own tools read
# them. The component id is the plain "vemra": a reverse-DNS id needs a domain of the
# project's, which it does not have yet, so only that one finding is lowered to a hint.
set -euo pipefail
data=$1
desktop-file-validate "$data/vemra.desktop"
appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info "$data/vemra.metainfo.xml"
# The launcher and the metainfo name the same program, icon and binary.
grep -qx 'Icon=vemra' "$data/vemra.desktop"
grep -q '<launchable type="desktop-id">vemra.desktop</launchable>' "$data/vemra.metainfo.xml"
grep -q '<binary>vemra</binary>' "$data/vemra.metainfo.xml"
# The icon renderings are the sizes their folders say.
for png in "$data"/icons/*/vemra.png; do
  size=$(basename "$(dirname "$png")")
  actual=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$png")
  [ "$actual" = "$size" ] || { echo "$png is $actual"; exit 1; }
done
