#!/usr/bin/env bash
# Installs the build into a prefix of its own and checks that a desktop finds the
# program there: executable, sound module, launcher, metainfo and the hicolor icons
# (named after the application id, the metainfo's launcher found in the tree), the
# manual page, the copyright file and the changelog.
# Arguments: the build folder and the application id.
set -euo pipefail
build=$1
id=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || { cat "$prefix.log"; rm -f "$prefix.log"; exit 1; }
rm -f "$prefix.log"

missing=0
expect() {  # path, test
  if ! test "$2" "$prefix/$1"; then echo "missing: $1"; missing=1; fi
}
expect bin/vemra -x
# The sound module, where the installed program looks for it.
modules=("$prefix"/lib*/vemra/libvemra_sound.so "$prefix"/lib/*/vemra/libvemra_sound.so)
found=0
for module in "${modules[@]}"; do [ -f "$module" ] && found=1; done
[ "$found" -eq 1 ] || { echo "missing: the sound module under lib"; missing=1; }
expect "share/applications/$id.desktop" -f
expect "share/metainfo/$id.metainfo.xml" -f
expect "share/icons/hicolor/scalable/apps/$id.svg" -f
for size in 16 24 32 48 64 128 256; do
  expect "share/icons/hicolor/${size}x${size}/apps/$id.png" -f
done
# The manual page, and the copyright file and changelog where Debian keeps them.
expect share/man/man1/vemra.1.gz -f
expect share/doc/vemra/copyright -f
expect share/doc/vemra/changelog.gz -f
# The installed launcher is still valid where it lies, and the metainfo finds it in the
# tree (a launcher missing or misnamed is a warning, and fails).
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate-tree --pedantic --no-net "$prefix" >"$prefix.log" 2>&1 ||
  { cat "$prefix.log"; rm -f "$prefix.log"; exit 1; }
rm -f "$prefix.log"
[ "$missing" -eq 0 ]
