#!/usr/bin/env bash
# Runs a Windows test program under Wine on a desktop of its own: a virtual X server with a
# window manager, which the window tests need (which window is active is the window manager's
# affair), and which keeps their windows off the user's screen.
# Usage: windows_desktop.sh WINE PROGRAM [ARGUMENTS...], with WINEPREFIX set.
set -euo pipefail
wine=$1
shift
wineserver=$(dirname "$(readlink -f "$wine")")/wineserver
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$display_file" 2> /dev/null &
xvfb=$!
openbox=
finish() {
    "$wineserver" -k 2> /dev/null || true
    kill $openbox $xvfb 2> /dev/null || true
    wait 2> /dev/null || true
    rm -f "$display_file"
}
trap finish EXIT
for _ in $(seq 100); do
    [[ -s $display_file ]] && break
    sleep 0.1
done
export DISPLAY=:$(cat "$display_file")
openbox --sm-disable > /dev/null 2>&1 &
openbox=$!
# Windows made before the window manager runs would not be managed by it.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' && break
    sleep 0.1
done
# The prefix's server and background programs start here, on this display, so its desktop is
# this one, and with their output going nowhere: started by the test program instead, they
# would hold its output open after it ends. The server first: wineboot would start one that
# stays, and a second would not start.
mkdir -p "$WINEPREFIX"
"$wineserver" -p > /dev/null 2>&1
"$wine" wineboot > /dev/null 2>&1
"$wine" "$@"
