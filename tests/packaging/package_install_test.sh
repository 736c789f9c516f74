#!/usr/bin/env bash
# Installs the Debian package the way a user does, `apt-get install ./vemra_*.deb`, into
# a throw-away minimal Debian 12 (debootstrap --variant=minbase) under the build folder,
# entered with chroot, from the Debian source this machine's apt uses. Then checks that
# the installed program runs (`vemra --version`), that every library it and its sound
# module need is there, and that the installed launcher is valid and its Exec resolves.
# Skips where no such root can be made: not root, no debootstrap, no way to the source.
# Arguments: the build folder (holding package/vemra_<version>_amd64.deb), the version,
# the application id.
set -Eeuo pipefail
trap 'echo "package_install_test.sh: line $LINENO: \"$BASH_COMMAND\" failed (exit $?)"' ERR
build=$1
version=$2
id=$3
deb=$build/package/vemra_${version}_amd64.deb
root=$build/package/root
start=$SECONDS

[ "$(id -u)" -eq 0 ] || { echo "skipped: making a root with debootstrap needs root"; exit 77; }
command -v debootstrap >/dev/null || { echo "skipped: debootstrap is not installed"; exit 77; }
[ -f "$deb" ] || { echo "no package at $deb"; exit 1; }

# The mounts live in a mount namespace of the test's own where one can be had, so that
# they end with the test even if it is killed before its trap runs.
if [ -z "${VEMRA_PACKAGE_TEST_NAMESPACE:-}" ] && unshare --mount --propagation private true 2>/dev/null; then
  VEMRA_PACKAGE_TEST_NAMESPACE=1 exec unshare --mount --propagation private bash "$0" "$@"
fi

# The Debian source (the first for bookworm's main) from this machine's apt, or from
# the apt configuration folder VEMRA_APT_DIR names.
status=0
mirror=$(bash "$(dirname "$0")/apt_source.sh" "${VEMRA_APT_DIR:-/etc/apt}") || status=$?
case $status in
  0) ;;
  77) echo "skipped: $mirror"; exit 77 ;;
  *) echo "finding the Debian source failed (exit $status): $mirror"; exit 1 ;;
esac
probe=$(mktemp)
if ! timeout 30 /usr/lib/apt/apt-helper download-file "$mirror/dists/bookworm/Release" "$probe" \
     >/dev/null 2>&1; then
  rm -f "$probe"
  echo "skipped: the Debian source $mirror cannot be reached"
  exit 77
fi
rm -f "$probe"

# Whatever happens, the root is unmounted and removed; --one-file-system keeps rm
# from ever crossing into a mount that could not be undone.
pids=()
cleanup() {
  local point pid i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  pids=()
  for point in "$root/dev" "$root/proc"; do
    if mountpoint -q "$point" 2>/dev/null; then umount "$point" || umount -l "$point" || true; fi
  done
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT
trap "exit 1" INT TERM HUP
cleanup

phase() { echo "== $1 ($((SECONDS - start)) s)"; }
log=$build/package/install.log
: >"$log"
run() {  # commands whose output goes to the log, shown on failure
  "$@" >>"$log" 2>&1 || { echo "failed: $*"; tail -n 40 "$log"; exit 1; }
}

phase "debootstrap --variant=minbase bookworm from $mirror"
run timeout 500 debootstrap --variant=minbase bookworm "$root" "$mirror"
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# A throw-away root: no services are started in it, and dpkg need not sync each file.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"
echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/unsafe-io"
cp "$deb" "$root/tmp/"
enter=(chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8
  DEBIAN_FRONTEND=noninteractive)
in_root() { "${enter[@]}" "$@"; }

phase "apt-get install ./$(basename "$deb")"
run timeout 200 "${enter[@]}" apt-get update
# What Depends lists must be enough: Recommends are left out.
run timeout 500 "${enter[@]}" sh -c "cd /tmp && apt-get install -y --no-install-recommends ./$(basename "$deb")"
# shellcheck disable=SC2016 # dpkg-query's own fields
in_root dpkg-query -W -f='${Package} ${Version} ${db:Status-Status}\n' vemra

phase "checks"
failed=0
check() {  # what, command...
  if "${@:2}"; then echo "ok: $1"; else echo "FAILED: $1"; failed=1; fi
}
got=$(in_root vemra --version 2>&1 || true)
echo "vemra --version: $got"
check "vemra --version prints the version" test "$got" = "Vemra $version"
module=$(in_root sh -c 'ls /usr/lib/*/vemra/libvemra_sound.so /usr/lib/vemra/libvemra_sound.so 2>/dev/null' || true)
check "the sound module is installed" test -n "$module"
missing=$(in_root sh -c "ldd /usr/bin/vemra $module" | grep 'not found' || true)
check "every library of the program and its sound module is installed" test -z "$missing"
[ -z "$missing" ] || echo "$missing"
launcher=$root/usr/share/applications/$id.desktop
check "the launcher $id.desktop is installed" test -f "$launcher"
check "desktop-file-validate passes on the installed launcher" desktop-file-validate "$launcher"
exec_line=$(sed -n '/^Exec=/{s///p;q}' "$launcher")
program=${exec_line%% *}
resolved=$(in_root sh -c "command -v '$program'" || true)
echo "Exec=$exec_line resolves to ${resolved:-nothing}"
check "the launcher's Exec resolves to an executable" in_root test -x "${resolved:-/nonexistent}"
check "the launcher's icon is installed" \
  test -f "$root/usr/share/icons/hicolor/scalable/apps/$(sed -n 's/^Icon=//p' "$launcher").svg"

# The installed program starts and shows its window on an X server of the test's own
# (Xvfb on the machine: the root reaches it through the display's abstract socket), so
# the platform plugin, the fonts and every library it loads at start-up are there.
display_file=$build/package/display
rm -f "$display_file"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" \
  >"$build/package/xvfb.log" 2>&1 &
pids+=($!)
poll() {  # seconds, command...: polls until the command succeeds or the time is up
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}
window_shown() { DISPLAY=$display xdotool search --name '^Vemra$' >/dev/null 2>&1; }
started=0
display=
if poll 20 test -s "$display_file"; then
  display=":$(cat "$display_file")"
  mkdir "$root/tmp/runtime"
  chmod 700 "$root/tmp/runtime"
  "${enter[@]}" DISPLAY="$display" XDG_RUNTIME_DIR=/tmp/runtime \
    DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent PULSE_SERVER=unix:/nonexistent \
    QT_QPA_PLATFORM=xcb vemra >"$build/package/vemra.log" 2>&1 &
  pids+=($!)
  if poll 30 window_shown; then
    started=1
    window=$(DISPLAY=$display xdotool search --name '^Vemra$' | sed -n 1p)
    DISPLAY=$display xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: /window "Vemra": /p'
  else
    tail -n 20 "$build/package/vemra.log"
  fi
else
  echo "Xvfb did not start"
fi
check "the installed program shows its window on an X server" test "$started" -eq 1

phase "done"
exit "$failed"
