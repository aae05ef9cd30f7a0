#!/usr/bin/env bash
# Builds the editor and starts it on a sample data folder of invented stadiums, cities and
# clubs, kept in a small Wine prefix under build/ as the game is on a player's machine: the
# editor's default data folder, c:\brenmoor9900\data, finds it there.
set -euo pipefail
cd "$(dirname "$0")/.."
# What running the editor needs, and what `cmake --install` installs besides the programs;
# not the tests and benchmarks, which tools/test.sh builds.
bash tools/build.sh Stadedit stadium-table make_sample_data manual_pages icons

# Written once: edits made in one run are there in the next. Remove build/wine-prefix for a
# fresh sample.
prefix="$PWD/build/wine-prefix"
bash tools/sample_prefix.sh "$prefix"
WINEPREFIX="$prefix" exec build/ui/Stadedit
