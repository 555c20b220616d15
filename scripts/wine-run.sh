#!/usr/bin/env bash
# Runs a Windows program under Wine's 64-bit loader, passing its exit status on. CTest
# starts every test program of a Windows build through this (see the toolchain file).
#
# Without WINEPREFIX set it refuses to run: Wine's default prefix links its Documents to
# the user's own, and tests must never write there. scripts/test-windows.sh makes a
# private prefix and sets it.
#
# With CORVEL_WINE_RUNS also set (scripts/test-windows.sh sets it to a folder of its own),
# the program runs in a copy of WINEPREFIX made for it alone inside that folder, and the
# copy is removed when the program ends. Test programs run side by side, and a prefix
# holds what they would otherwise share: the registry, with the shell's Documents setting
# that the tests move, and the drive letters that they add.
set -euo pipefail

if [ -z "${WINEPREFIX:-}" ]; then
    echo "wine-run.sh: set WINEPREFIX to a private prefix (scripts/test-windows.sh does)" >&2
    exit 2
fi

# Debian puts no wine64 command on the PATH; the loader lives in the wine64 package.
loader="$(dpkg -L wine64 | grep '/wine64$' | head -n 1)"

export WINEDEBUG="${WINEDEBUG:--all}"

if [ -z "${CORVEL_WINE_RUNS:-}" ]; then
    exec "$loader" "$@"
fi

server="$(dpkg -L wine64 | grep '/wineserver64$' | head -n 1)"
own="$(mktemp -d "$CORVEL_WINE_RUNS/prefix.XXXXXX")"

finish()
{
    # The prefix's own server and the services it started go first, so that nothing
    # writes into the copy while it is removed.
    WINEPREFIX="$own" "$server" -k 2>/dev/null || true
    WINEPREFIX="$own" "$server" -w 2>/dev/null || true
    rm -rf "$own"
}
trap finish EXIT

cp -a "$WINEPREFIX/." "$own/"
export WINEPREFIX="$own"

# The test programs write their exit status here too, as the last thing before the
# process ends (tests/TestMain.cpp), in a form of the path that Wine's drive Z: reads.
status_file="$own/exit-status"
export CORVEL_EXIT_STATUS_FILE="Z:$status_file"

status=0
"$loader" "$@" || status=$?

# Half a second after a process's last thread has ended, Wine's server kills it if it is
# still there (SIGKILL, status 137); on a busy machine the end of a process can take that
# long. The status the program wrote as it ended is then its own.
if [ "$status" -eq 137 ] && [ -s "$status_file" ]; then
    status="$(tr -d '\r\n' < "$status_file")"
fi

exit "$status"
