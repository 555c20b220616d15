#!/usr/bin/env bash
# Runs apt-get with the given arguments, with sudo when not root, and waits for the package
# manager's locks rather than failing at once while another apt-get or dpkg holds them, as
# the automatic updates of a freshly booted machine often do for some minutes. After
# CORVEL_APT_LOCK_WAIT seconds (default 600) it fails with apt-get's own message.
#
#   scripts/apt-get.sh ARGUMENTS...
set -euo pipefail

wait_seconds="${CORVEL_APT_LOCK_WAIT:-600}"
deadline=$((SECONDS + wait_seconds))

command=(env DEBIAN_FRONTEND=noninteractive LC_ALL=C apt-get)
if [ "$(id -u)" -ne 0 ]; then
    command=(sudo "${command[@]}")
fi

log="$(mktemp)"
trap 'rm -f "$log"' EXIT

while true; do
    remaining=$((deadline - SECONDS))
    [ "$remaining" -gt 0 ] || remaining=0

    # Given a timeout, apt-get waits for the dpkg lock itself; the lock of the package
    # lists, which "update" takes, it does not wait for, so that is tried again here.
    set +e
    "${command[@]}" -o "DPkg::Lock::Timeout=$remaining" "$@" 2>&1 | tee "$log"
    status="${PIPESTATUS[0]}"
    set -e

    if [ "$status" -eq 0 ]; then
        exit 0
    fi

    if ! grep -q "Could not get lock" "$log" || [ "$SECONDS" -ge "$deadline" ]; then
        # Its errors again, on stderr, for callers that silence its output.
        echo "apt-get $* failed:" >&2
        grep '^E:' "$log" >&2 || true
        exit "$status"
    fi

    echo "apt-get.sh: another program holds the package manager's lock; trying again in 5 s" >&2
    sleep 5
done
