#!/usr/bin/env bash
# Builds the editor and starts it on a sample data folder of invented stadiums, cities and
# clubs, kept in a small Wine prefix under build/ as the game is on a player's machine: the
# editor's default data folder, c:\brenmoor9900\data, finds it there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh

prefix="$PWD/build/wine-prefix"
data="$prefix/drive_c/brenmoor9900/data"
# Written once: edits made in one run are there in the next. Remove build/wine-prefix for a
# fresh sample.
if [[ ! -d "$data" ]]; then
    build/tools/make_sample_data "$data"
    # Named in capitals, as a disc install names them; the editor finds them in any case.
    for name in stadium city club; do
        mv "$data/$name.dat" "$data/${name^^}.DAT"
    done
    mkdir -p "$prefix/dosdevices"
    ln -sfn ../drive_c "$prefix/dosdevices/c:"
fi
WINEPREFIX="$prefix" exec build/ui/Stadedit
