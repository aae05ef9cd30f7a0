#!/usr/bin/env bash
# Builds the editor, writes a sample data folder of invented stadiums, cities and clubs, and
# starts the editor on it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
# The editor's data-folder field starts as c:\brenmoor9900\data, which names this folder
# relative to the folder the editor starts in.
build/tools/make_sample_data "build/sample/c:/brenmoor9900/data"
cd build/sample
exec ../ui/Stadedit
