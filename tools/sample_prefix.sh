#!/usr/bin/env bash
# Writes a sample data folder of invented stadiums, cities and clubs into the small Wine
# prefix given, as the game is on a player's machine: the default data folder,
# c:\brenmoor9900\data, finds it there. A prefix that holds it already is left as it is, so
# edits made in one run are there in the next. Needs build/tools/make_sample_data.
set -euo pipefail
prefix=$1
tools_build="$(dirname "$0")/../build/tools"

data="$prefix/drive_c/brenmoor9900/data"
if [[ ! -d "$data" ]]; then
    "$tools_build/make_sample_data" "$data"
    # Named in capitals, as a disc install names them; the programs find them in any case.
    for name in stadium city club; do
        mv "$data/$name.dat" "$data/${name^^}.DAT"
    done
    mkdir -p "$prefix/dosdevices"
    ln -sfn ../drive_c "$prefix/dosdevices/c:"
fi
