#!/usr/bin/env bash
# Sends an exported table, CSV and workbook, through the spreadsheets players use (LibreOffice
# Calc through UNO, Gnumeric, pandas, Python's csv) and imports what they saved; see
# spreadsheet_round_trips.py.
# Installs them from Debian first, when missing. Usage, from the source tree with build/ built:
#   bash tests/spreadsheet/spreadsheet_round_trips.sh [BUILD_TREE]
set -euo pipefail
cd "$(dirname "$0")/../.."
tree=${1:-build}
# No recommends: the office's fonts, help and desktop integration are not needed headless.
# openpyxl is what pandas reads and writes .xlsx with.
bash tools/install_missing.sh --no-install-recommends libreoffice-calc-nogui python3-uno \
    gnumeric python3-pandas python3-openpyxl
# The history of the round trips' imports is kept in a folder of their own, not the user's.
state=$(mktemp -d)
trap 'rm -rf "$state"' EXIT
export XDG_STATE_HOME=$state
# Debian's own Python: the UNO bridge and pandas are installed for it, not for another
# python3 that may come first on the PATH.
/usr/bin/python3 tests/spreadsheet/spreadsheet_round_trips.py "$tree/table_cli/stadium-table" \
    "$tree/tools/make_sample_data"
