#!/usr/bin/env bash
# Runs the whole suite (.ci/run) the way a fresh Debian 12 machine does: makes a minimal
# root (debootstrap --variant=minbase bookworm) from the Debian source this machine's
# apt uses, gives its apt that source both as sources.list and as a deb822 .sources
# file, copies a clean clone of the given commit into it and runs `CI=true bash .ci/run`
# there with chroot, so scripts/install-deps.sh must install everything the suite needs.
# Prints the suite's summary line and the time taken; the root is unmounted and removed
# whatever happens. Needs root.
# Usage: tools/fresh_root_ci.sh [COMMIT (default HEAD)] [CPUS (default 0-5, for taskset)]
# The root goes under VEMRA_FRESH_ROOT_PARENT (default /var/tmp); the suite's output
# goes to the log the script names.
# One compound command, read whole before it runs: editing or checking out this file
# while a run goes on does not change what that run does.
{
set -Eeuo pipefail
trap 'echo "fresh_root_ci.sh: line $LINENO: \"$BASH_COMMAND\" failed (exit $?)" >&2' ERR
here=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$here" rev-parse --verify "${1:-HEAD}^{commit}")
cpus=${2:-0-5}
start=$SECONDS

[ "$(id -u)" -eq 0 ] || { echo "needs root (debootstrap, mount, chroot)"; exit 1; }
for tool in debootstrap unshare chroot taskset git; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done

# A private mount and process namespace: the mounts and every process left in the root
# end with this script, even if it is killed before its trap runs.
if [ -z "${VEMRA_FRESH_ROOT_NAMESPACE:-}" ]; then
  VEMRA_FRESH_ROOT_NAMESPACE=1 exec unshare --mount --propagation private --pid --fork --mount-proc \
    bash "$0" "$commit" "$cpus"
fi

status=0
mirror=$(bash "$here/tests/packaging/apt_source.sh") || status=$?
[ "$status" -eq 0 ] || { echo "no Debian source: $mirror"; exit 1; }

parent=${VEMRA_FRESH_ROOT_PARENT:-/var/tmp}
work=$(mktemp -d "$parent/vemra-fresh-root.XXXXXX")
root=$work/root
log=$work.log  # beside the root, named as it is, so that runs side by side keep apart
: >"$log"
echo "commit $commit, root $root, log $log"

mounted=()
cleanup() {
  local i pid
  # Whatever still runs inside the root (in this process namespace: only ours).
  for pid in /proc/[0-9]*; do
    pid=${pid#/proc/}
    if [ "$pid" -ne $$ ] && [ "$(readlink "/proc/$pid/root" 2>/dev/null || true)" = "$root" ]; then
      kill -KILL "$pid" 2>/dev/null || true
    fi
  done
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -R "${mounted[i]}" 2>/dev/null || umount -R -l "${mounted[i]}" 2>/dev/null || true
  done
  mounted=()
  # --one-file-system: never into a mount that could not be undone.
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT
trap "exit 1" INT TERM HUP

phase() { echo "== $1 ($((SECONDS - start)) s)"; }
run() {  # commands whose output goes to the log, shown on failure
  "$@" >>"$log" 2>&1 || { echo "failed: $*"; tail -n 40 "$log"; exit 1; }
}

phase "debootstrap --variant=minbase bookworm $root $mirror"
run debootstrap --variant=minbase bookworm "$root" "$mirror"

# Both apt layouts at once, naming the same source.
echo "deb $mirror bookworm main" >"$root/etc/apt/sources.list"
cat >"$root/etc/apt/sources.list.d/debian.sources" <<EOF
Types: deb
URIs: $mirror
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
cp /etc/resolv.conf "$root/etc/resolv.conf"
# A throw-away root: no services are started in it, and dpkg need not sync each file.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"
echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/unsafe-io"

# The root a mount of its own, as / is on a machine: the tests that mount a tmpfs in a
# mount namespace of their own make / private first, which only a mount point can be.
mount --bind "$root" "$root"
mounted+=("$root")
# /dev whole (with /dev/pts and /dev/shm), for the X servers, the buses and the sound
# server the tests start.
mount -t proc proc "$root/proc"
mounted+=("$root/proc")
mount --rbind /sys "$root/sys"
mounted+=("$root/sys")
mount --rbind /dev "$root/dev"
mounted+=("$root/dev")

phase "a clean clone of $commit"
run git clone --quiet --no-hardlinks --no-checkout "$here" "$root/src/vemra"
git -C "$root/src/vemra" cat-file -e "$commit^{commit}" 2>/dev/null ||
  run git -C "$root/src/vemra" fetch --quiet origin "$commit"
run git -C "$root/src/vemra" checkout --quiet --detach "$commit"

phase "CI=true bash .ci/run in the root (taskset -c $cpus: nproc is $(taskset -c "$cpus" nproc))"
# In the background, so that a signal to this script ends the run at once (bash runs its
# traps only between commands, and `wait` is one it interrupts).
taskset -c "$cpus" chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
  LANG=C.UTF-8 TERM=dumb CI=true \
  bash -c 'cd /src/vemra && exec bash .ci/run' </dev/null >>"$log" 2>&1 &
suite=0
wait $! || suite=$?
phase "the suite ended with exit status $suite"
summary=$(grep -E '^Summary: ' "$log" | tail -n 1 || true)
echo "${summary:-no summary line: the suite did not finish (see $log)}"
grep -A 100 '^Skipped tests' "$log" | grep -E '^  ' || true
echo "time: $((SECONDS - start)) s"
exit "$suite"
}
