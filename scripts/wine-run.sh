#!/usr/bin/env bash
# Runs a Windows program under Wine's 64-bit loader, passing its exit status on. CTest
# starts every test program of a Windows build through this (see the toolchain file).
#
# Without WINEPREFIX set it refuses to run: Wine's default prefix links its Documents to
# the user's own, and tests must never write there. scripts/test-windows.sh makes a
# private prefix and sets it.
set -euo pipefail

if [ -z "${WINEPREFIX:-}" ]; then
    echo "wine-run.sh: set WINEPREFIX to a private prefix (scripts/test-windows.sh does)" >&2
    exit 2
fi

# Debian puts no wine64 command on the PATH; the loader lives in the wine64 package.
loader="$(dpkg -L wine64 | grep '/wine64$' | head -n 1)"

export WINEDEBUG="${WINEDEBUG:--all}"
exec "$loader" "$@"
