#!/usr/bin/env bash
# Runs the test programs of the Windows build (scripts/build-windows.sh) under Wine, in a
# private Wine prefix whose home, Documents and temporary folders are new and empty, under
# a private X display for the programs that draw.
#
#   scripts/test-windows.sh [ctest options...]
set -euo pipefail

cd "$(dirname "$0")/.."

build="${CORVEL_WINDOWS_BUILD_DIR:-build-windows}"
root="$(mktemp -d "${TMPDIR:-/tmp}/corvel-wine.XXXXXX")"

# Wine links the prefix's Documents, Desktop and the like into HOME, so HOME is private too.
export HOME="$root/home"
export WINEPREFIX="$root/prefix"
# No Mono or Gecko: nothing here needs .NET or a browser engine, and Wine would offer to
# download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$HOME"

server="$(dpkg -L wine64 | grep '/wineserver64$' | head -n 1)"

cleanup()
{
    "$server" -k 2>/dev/null || true
    rm -rf "$root"
}
trap cleanup EXIT

# A new prefix takes a few seconds; its complaint about the 32-bit syswow64 is harmless.
scripts/wine-run.sh wineboot -i > "$root/wineboot.log" 2>&1 || {
    cat "$root/wineboot.log" >&2
    exit 1
}
"$server" -w

scripts/with-display.sh ctest --test-dir "$build" --output-on-failure "$@"
