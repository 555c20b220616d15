#!/usr/bin/env bash
# Runs the test programs of the Windows build (scripts/build-windows.sh) under Wine, each
# in a private Wine prefix of its own whose home, Documents and temporary folders are new
# and empty, under a private X display for the programs that draw.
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
    for prefix in "$WINEPREFIX" "$root"/runs/prefix.*; do
        [ -d "$prefix" ] && WINEPREFIX="$prefix" "$server" -k 2>/dev/null || true
    done
    rm -rf "$root"
}
trap cleanup EXIT

# A new prefix takes a few seconds; its complaint about the 32-bit syswow64 is harmless.
scripts/wine-run.sh wineboot -i > "$root/wineboot.log" 2>&1 || {
    cat "$root/wineboot.log" >&2
    exit 1
}
"$server" -w

# Every program then runs in a copy of this booted prefix (see wine-run.sh), so that
# programs run side by side never share a registry or a drive letter.
export CORVEL_WINE_RUNS="$root/runs"
mkdir -p "$CORVEL_WINE_RUNS"

scripts/with-display.sh ctest --test-dir "$build" --output-on-failure "$@"
