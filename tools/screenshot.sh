#!/usr/bin/env bash
# Makes docs/screenshot.png, the picture at the top of the README: the editor's real window,
# title bar and all, on a fresh sample, after a search has filled its fields. Drawn on a
# virtual screen (Xvfb) with a window manager (openbox) to give the window its frame, so it
# needs no desktop and never shows on the user's screen.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_missing.sh xvfb openbox xdotool x11-utils imagemagick
bash tools/build.sh Stadedit make_sample_data

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2> /dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

bash tools/sample_prefix.sh "$work/prefix"

# Xvfb picks a free display and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$work/display" &
pids+=($!)
while [[ ! -s $work/display ]]; do
    sleep 0.1
done
export DISPLAY=":$(cat "$work/display")"
openbox > "$work/openbox.log" 2>&1 &
pids+=($!)
# The programs' own settings and caches stay out of the user's home.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"
sleep 1

WINEPREFIX="$work/prefix" QT_QPA_PLATFORM=xcb build/ui/Stadedit &
pids+=($!)
window=$(xdotool search --sync --name '^Brenmoor Quillet Editor - V1\.3$' | head -n 1)
xdotool windowactivate --sync "$window"
sleep 1
# Search by stadium name for a stadium of the sample, clicking as a user does. The places
# are the controls' places in ui/stad_edit.ui, below the menu bar (20 pixels high in the
# window's fonts).
click() {
    xdotool mousemove --window "$window" "$1" $((20 + $2)) click 1
    sleep 0.3
}
click $((296 + 8)) $((72 + 8))   # Stadium Name: no way of searching is chosen at start
click $((120 + 80)) $((72 + 10)) # the search text
xdotool type --delay 20 'Riverside Meadow'
click $((8 + 48)) $((64 + 16))   # Search Stadium
sleep 1

# The window with its frame: the client area's place on the screen (xwininfo's; xdotool
# counts the frame's title bar twice) and size, widened by the frame's edges.
geometry() {
    xwininfo -id "$window" | awk -v key="$1" -F': *' '$1 ~ key { print $2 }'
}
x=$(geometry 'Absolute upper-left X') y=$(geometry 'Absolute upper-left Y')
width=$(geometry 'Width') height=$(geometry 'Height')
read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS |
    sed 's/.*= //; s/,//g')
size="$((width + left + right))x$((height + top + bottom))"
import -window root "$work/screen.png"
mkdir -p docs
convert "$work/screen.png" -crop "$size+$((x - left))+$((y - top))" +repage -strip \
    docs/screenshot.png
echo "Made docs/screenshot.png ($size)"
