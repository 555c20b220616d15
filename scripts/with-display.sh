#!/usr/bin/env bash
# Runs a command with a private Xvfb display, for the tests that put windows on screen.
# A bare Xvfb lacks some atoms that JUCE's X11 code expects to exist already, so they
# are created first.
set -euo pipefail

display_number=$((90 + RANDOM % 400))
while [ -e "/tmp/.X11-unix/X$display_number" ] || [ -e "/tmp/.X$display_number-lock" ]; do
    display_number=$((display_number + 1))
done

Xvfb ":$display_number" -screen 0 1920x1200x24 -noreset -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT

export DISPLAY=":$display_number"

for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done

for atom in WM_PROTOCOLS WM_DELETE_WINDOW WM_TAKE_FOCUS _NET_WM_PING WM_STATE _NET_WM_WINDOW_TYPE \
            _NET_WM_WINDOW_TYPE_NORMAL _NET_WM_STATE _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_HIDDEN \
            _NET_WM_STATE_FULLSCREEN _NET_WM_NAME _NET_WM_ICON _NET_WM_PID _NET_ACTIVE_WINDOW \
            _MOTIF_WM_HINTS XdndAware XdndEnter XdndLeave XdndPosition XdndStatus XdndDrop \
            XdndFinished XdndSelection XdndTypeList XdndActionList XdndActionCopy UTF8_STRING; do
    xprop -root -set "$atom" "$atom" >/dev/null 2>&1 || true
done

"$@"
