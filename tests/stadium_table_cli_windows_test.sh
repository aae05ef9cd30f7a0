#!/usr/bin/env bash
# stadium-table.exe as a user runs it, under Wine: an export, an unchanged table imported back,
# and a bad row refused, on a sample folder. The Linux test (stadium_table_cli_test.sh) holds
# what only Linux has: closed and full outputs, process limits, Wine prefixes.
# Usage: stadium_table_cli_windows_test.sh STADIUM_TABLE MAKE_SAMPLE_DATA (commands that start
# the Windows programs)
set -euo pipefail
table=$1
make_sample_data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
unchanged() {
    diff -r "$work/before" "$work/data" > /dev/null || fail "$1 changed a file"
}

"$make_sample_data" "$work/data" 50 > /dev/null
cp -r "$work/data" "$work/before"

"$table" export "$work/data" > "$work/table.csv"
[[ $(head -n 1 "$work/table.csv") == $'Record,Id,Name,Capacity,Seating,CityId,City,NearbyId,Nearby,Heating,Covered,Check\r' ]] ||
    fail "the header differs (a CR too many is text-mode output)"
(($(wc -l < "$work/table.csv") == 51)) || fail "not one row per stadium"

[[ $("$table" import --yes "$work/data" "$work/table.csv") == "0 records changed" ]] ||
    fail "an unchanged table changed records"
unchanged "an unchanged table"

printf 'Record,Id,Capacity\n0,0,1\n1,1,12 000\n' > "$work/bad.csv"
status=0
"$table" import "$work/data" "$work/bad.csv" --yes > /dev/null 2> "$work/errors" || status=$?
((status == 1)) || fail "a bad table ends with $status, not 1"
grep -qx "stadium-table: line 3: '12 000': Capacity must be a whole number, without separators or decimals" \
    "$work/errors" || fail "the bad row is not named: $(cat "$work/errors")"
unchanged "a bad table"
echo "stadium-table.exe: export, unchanged import and a bad row under Wine"
