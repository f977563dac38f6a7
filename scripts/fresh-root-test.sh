#!/usr/bin/env bash
# Runs the README's test command on a Debian 12 made from nothing: builds a
# throwaway root with mmdebstrap (essential packages and apt only, so every
# other package must come from scripts/setup-deps.sh), copies this checkout's
# files into it (committed or not, without build folders) and runs the
# command there in its own mount and process namespaces. Run it before a
# change that adds a package; CI skips it (it downloads and builds
# everything).
#   sudo scripts/fresh-root-test.sh [command...]   (default: bash scripts/test.sh)
# MIRROR picks the Debian mirror, KEEP=1 keeps the root (its path is printed),
# JOBS=n limits the parallel compilations and tests on a shared machine.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "Run as root (mmdebstrap, chroot)." >&2; exit 1; }
command -v mmdebstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq mmdebstrap >/dev/null
mirror="${MIRROR:-http://deb.debian.org/debian}"
if [ $# -eq 0 ]; then set -- bash scripts/test.sh; fi

root="$(mktemp -d "${TMPDIR:-/tmp}/tessa-fresh-root.XXXXXX")"
cleanup() {
  if [ "${KEEP:-0}" = 1 ]; then echo "Root kept: $root"; else rm -rf --one-file-system "$root"; fi
}
trap cleanup EXIT

echo "Making a Debian 12 root in $root"
mmdebstrap --quiet --variant=apt bookworm "$root" \
  "deb $mirror bookworm main" "deb $mirror bookworm-updates main" \
  "deb ${MIRROR_SECURITY:-http://deb.debian.org/debian-security} bookworm-security main"
cp /etc/resolv.conf "$root/etc/resolv.conf"

# The checkout's own files only: what a fresh clone would have, plus changes
# not committed yet.
mkdir -p "$root/src"
git ls-files -z --cached --others --exclude-standard \
  | tar --null --ignore-failed-read -cf - -T - 2>/dev/null | tar -xf - -C "$root/src"

# A new mount and process namespace: /proc, /dev and /tmp of the root go
# away with it.
status=0
unshare --mount --pid --fork --mount-proc="$root/proc" bash -c '
  set -e
  root="$1"; shift
  mount --rbind /dev "$root/dev"
  mount -t tmpfs tmpfs "$root/tmp"
  mount -t tmpfs tmpfs "$root/dev/shm"
  exec chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 TERM=dumb ${JOBS:+JOBS=$JOBS} bash -c "cd /src && \"\$@\"" chroot-test "$@"
' fresh-root "$root" "$@" || status=$?
if [ $status -eq 0 ]; then echo "Passed in a fresh Debian 12 root."; else echo "Failed in a fresh Debian 12 root ($status)." >&2; fi
exit $status
