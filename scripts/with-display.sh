#!/usr/bin/env bash
# Runs a command with a private Xvfb display, for the tests that put windows on screen.
# A bare Xvfb lacks some atoms that JUCE's X11 code expects to exist already, so they
# are created first.
set -euo pipefail

# Xvfb picks a free display number itself and writes it out once it takes connections,
# so that displays started side by side never end up as the same one.
display_file="$(mktemp "${TMPDIR:-/tmp}/corvel-display.XXXXXX")"
Xvfb -displayfd 3 -screen 0 1920x1200x24 -noreset -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -f "$display_file"' EXIT

for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
done

if ! [ -s "$display_file" ]; then
    echo "with-display.sh: Xvfb did not start" >&2
    exit 1
fi

export DISPLAY=":$(head -n 1 "$display_file")"

for atom in WM_PROTOCOLS WM_DELETE_WINDOW WM_TAKE_FOCUS _NET_WM_PING WM_STATE _NET_WM_WINDOW_TYPE \
            _NET_WM_WINDOW_TYPE_NORMAL _NET_WM_STATE _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_HIDDEN \
            _NET_WM_STATE_FULLSCREEN _NET_WM_NAME _NET_WM_ICON _NET_WM_PID _NET_ACTIVE_WINDOW \
            _MOTIF_WM_HINTS XdndAware XdndEnter XdndLeave XdndPosition XdndStatus XdndDrop \
            XdndFinished XdndSelection XdndTypeList XdndActionList XdndActionCopy UTF8_STRING; do
    xprop -root -set "$atom" "$atom" >/dev/null 2>&1 || true
done

"$@"
