#!/usr/bin/env bash
# Validates the launcher and the AppStream metainfo as the desktop's own tools read
# them, and fails on any warning, not only on errors. Both are named after the
# application id, which is reverse-DNS under the reserved top-level name "invalid": the
# validator knows no such top-level domain and says so as an information
# (cid-maybe-not-rdns), the one finding that is expected.
# Arguments: the source data folder, the configured data folder of a build, the version
# and the application id.
set -euo pipefail
source_data=$1
data=$2
version=$3
id=$4
desktop=$data/$id.desktop
metainfo=$data/$id.metainfo.xml

# desktop-file-validate exits 0 after warnings and hints: any output is a finding.
out=$(desktop-file-validate "$desktop" 2>&1) || { echo "$out"; exit 1; }
[ -z "$out" ] || { echo "desktop-file-validate: $out"; exit 1; }

# appstreamcli fails on warnings and errors; pedantic findings are failures here too.
status=0
out=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || status=$?
echo "$out"
[ "$status" -eq 0 ] || { echo "appstreamcli: exit $status"; exit 1; }
if grep -E '^ *[EWP]: ' <<<"$out"; then echo "appstreamcli: findings above"; exit 1; fi
unexpected=$(grep -E '^ *I: ' <<<"$out" | grep -v " cid-maybe-not-rdns $id\$" || true)
[ -z "$unexpected" ] || { echo "appstreamcli: unexpected information: $unexpected"; exit 1; }

# The launcher and the metainfo name the same id, icon and binary.
grep -qx "Icon=$id" "$desktop" || { echo "the launcher's icon is not $id"; exit 1; }
grep -qx 'Exec=vemra' "$desktop" || { echo "the launcher does not start vemra"; exit 1; }
grep -q "<id>$id</id>" "$metainfo" || { echo "the component id is not $id"; exit 1; }
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  { echo "the metainfo does not launch $id.desktop"; exit 1; }
grep -q '<binary>vemra</binary>' "$metainfo" || { echo "the metainfo lacks the binary"; exit 1; }
# The newest release listed is the version the build says.
newest=$(grep -m1 '<release ' "$metainfo" || true)
[[ $newest == *"version=\"$version\""* ]] ||
  { echo "the metainfo's newest release is not $version"; exit 1; }
# The icon renderings are the sizes their folders say.
for png in "$source_data"/icons/*/vemra.png; do
  size=$(basename "$(dirname "$png")")
  # Width and height: the two big-endian words after the PNG header's chunk name.
  read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$png")
  actual="$(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4))x$(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4))"
  [ "$actual" = "$size" ] || { echo "$png is $actual"; exit 1; }
done
