#!/usr/bin/env bash
# Runs a command on a Windows desktop of its own under Wine: a virtual X server with a window
# manager, which the window tests need (which window is active is the window manager's
# affair), and which keeps their windows off the user's screen. The prefix draws with Wine's
# own fonts and DejaVu Sans for Verdana, a face of Verdana's widths (Wine would take Liberation
# Sans, a line narrower), so that the windows measure their texts as on a player's screen.
# Usage: windows_desktop.sh [--dpi N] WINE COMMAND [ARGUMENTS...], with WINEPREFIX set: the
# screen at N dots per inch (96 unless given), COMMAND run with Wine's loader WINE when it is a
# Windows program, as it is otherwise. STADEDIT_TEST_DPI tells the tests the density set.
set -euo pipefail
dpi=96
if [[ $1 == --dpi ]]; then
    dpi=$2
    shift 2
fi
wine=$1
shift
wineserver=$(dirname "$(readlink -f "$wine")")/wineserver
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$display_file" 2> /dev/null &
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
# A step of the set-up, its output dropped, tried `tries` times: the tests have been seen to
# end here now and then without a word, so a failure is named, and the steps that can safely
# be run again get a second try.
set_up() {
    local tries=$1
    shift
    for ((try = 1; try <= tries; try++)); do
        "$@" > /dev/null 2>&1 && return
        sleep 1
    done
    echo "windows_desktop.sh: the set-up step '$*' failed" >&2
    return 1
}
# The prefix's server and background programs start here, on this display, so its desktop is
# this one, and with their output going nowhere: started by the test program instead, they
# would hold its output open after it ends. The server first: wineboot would start one that
# stays, and a second would not start.
mkdir -p "$WINEPREFIX"
set_up 1 "$wineserver" -p
set_up 2 "$wine" wineboot
# Each program reads the density and the font replacements when it starts.
set_up 2 "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f
set_up 2 "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Verdana /d 'DejaVu Sans' /f
export STADEDIT_TEST_DPI=$dpi
if [[ $1 == *.exe ]]; then
    "$wine" "$@"
else
    "$@"
fi
