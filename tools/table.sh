#!/usr/bin/env bash
# Runs the table tool that tools/run.sh built on the sample that it made: as
# `stadium-table ARGUMENTS...` runs on a player's machine, with the sample's Wine prefix in
# place of ~/.wine, so that c:\brenmoor9900\data finds the sample.
set -euo pipefail
# Not changing folder: file names given are the caller's.
root="$(cd "$(dirname "$0")/.." && pwd)"
if [[ ! -x $root/build/table_cli/stadium-table || ! -d $root/build/wine-prefix ]]; then
    echo "No sample yet: run bash tools/run.sh first, which builds the tool and makes it" >&2
    exit 2
fi
WINEPREFIX="$root/build/wine-prefix" exec "$root/build/table_cli/stadium-table" "$@"
