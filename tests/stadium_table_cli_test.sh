#!/usr/bin/env bash
# The table tool as a user runs it: stadium-table FOLDER export / import, its exit statuses and
# its messages, on a sample folder.
# Usage: stadium_table_cli_test.sh STADIUM_TABLE MAKE_SAMPLE_DATA [--no-pipe-names]
set -euo pipefail
table=$1
make_sample_data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$make_sample_data" "$work/data" 50 > /dev/null
cp -r "$work/data" "$work/before"

"$table" --help | grep -q '^usage: stadium-table export DATA_FOLDER' || fail "--help prints no usage"
status=0
"$table" export > /dev/null 2>&1 || status=$?
((status == 2)) || fail "a call without its folder ends with $status, not 2"

"$table" export "$work/data" > "$work/table.csv"
[[ $(head -n 1 "$work/table.csv") == $'Record,Id,Name,Capacity,Seating,CityId,City,NearbyId,Nearby,Heating,Covered\r' ]] ||
    fail "the header differs"
(($(wc -l < "$work/table.csv") == 51)) || fail "not one row per stadium"

# An unchanged table changes no byte, read from a file, and from a pipe as well where the
# program can open one by its name (a Windows program under Wine cannot open /dev/fd/N).
[[ $("$table" import "$work/data" "$work/table.csv") == "0 records changed" ]] ||
    fail "an unchanged table changed records"
if [[ ${3:-} != --no-pipe-names ]]; then
    [[ $("$table" import "$work/data" <(cat "$work/table.csv")) == "0 records changed" ]] ||
        fail "an unchanged table read from a pipe changed records"
fi
diff -r "$work/before" "$work/data" > /dev/null || fail "an unchanged table changed a file"

# A bad row: nothing written, the line named on standard error, status 1.
printf 'Record,Id,Capacity\n0,0,1\n1,1,12 000\n' > "$work/bad.csv"
status=0
"$table" import "$work/data" "$work/bad.csv" > /dev/null 2> "$work/errors" || status=$?
((status == 1)) || fail "a bad table ends with $status, not 1"
grep -qx "stadium-table: line 3: '12 000' is not a valid integer value" "$work/errors" ||
    fail "the bad row is not named: $(cat "$work/errors")"
diff -r "$work/before" "$work/data" > /dev/null || fail "a bad table changed a file"

# A good one, through the folder written as the game writes it, in other case.
printf 'Record,Id,Capacity\n1,1,4242\n' > "$work/good.csv"
(cd "$work" && "$table" import 'DATA\' good.csv --dry-run) | grep -q '^record 1, Id 1: Capacity' ||
    fail "the dry run shows no change"
diff -r "$work/before" "$work/data" > /dev/null || fail "a dry run changed a file"
(cd "$work" && "$table" import 'DATA\' good.csv) > /dev/null
"$table" export "$work/data" | grep -q '^1,1,.*,4242,' || fail "the capacity was not written"
echo "stadium-table: export, import, refusal and dry run as a user runs them"
