#!/usr/bin/env bash
# stadium-table.exe as a user runs it, under Wine: an export, an unchanged table imported back,
# a bad row refused, a UTF-16 table read from standard input, a club moved and a stadium roofed
# through the two tables, and an import undone through the history, on a sample folder. The
# Linux test (stadium_table_cli_test.sh) holds what only Linux has: closed and full outputs,
# process limits, Wine prefixes.
# Usage: stadium_table_cli_windows_test.sh STADIUM_TABLE MAKE_SAMPLE_DATA (commands that start
# the Windows programs)
set -euo pipefail
table=$1
make_sample_data=$2
source "$(dirname "$0")/../support/table_cli.sh"
source "$(dirname "$0")/../support/command_line_cases.sh"

"$make_sample_data" "$work/data" 50 > /dev/null
cp -r "$work/data" "$work/before"

"$table" export "$work/data" > "$work/table.csv"
[[ $(head -n 1 "$work/table.csv") == $'\xEF\xBB\xBFRecord,Id,Name,Capacity,Seating,CityId,City,NearbyId,Nearby,Heating,Covered,Check\r' ]] ||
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
# A table from standard input is read as bytes, as a named one is: in text mode the byte 0x1A
# that "Ě" has in UTF-16 would end the table there.
{
    printf '\xff\xfe'
    printf 'Record,Id,Capacity,Notes\r\n0,0,4241,\xc4\x9a\r\n1,1,4242,\r\n' | iconv -f UTF-8 -t UTF-16LE
} > "$work/utf16.csv"
"$table" import --dry-run "$work/data" - < "$work/utf16.csv" > "$work/changes" 2> "$work/errors" ||
    fail "a UTF-16 table from standard input is refused: $(cat "$work/errors")"
grep -q -- '-> 4242$' "$work/changes" || fail "the row after \"Ě\" is not read: $(cat "$work/changes")"
unchanged "a dry run"
# A find typed with an accent: the command line reaches the program as Unicode, and the text
# is compared in the data files' code page.
"$table" find "$work/data" $'f\xc3\xbcrstenau' > "$work/found" ||
    fail "a find with an accent finds nothing: $(cat "$work/found")"
grep -q 'Fürstenau Kickers Football Club' "$work/found" || fail "a find lists: $(cat "$work/found")"
"$table" export-clubs --find $'f\xc3\xbcrstenau' "$work/data" > "$work/found.csv"
grep -q '^1,.*Fürstenau' "$work/found.csv" || fail "export-clubs --find lists no club"
unchanged "a find"
# A club moved to another ground, and a roof, heating and another city for a stadium, through
# the two tables: exactly those bytes change (StadiumId at 105 to 108 of club record 2;
# CityId at 56 to 59, Covered at 76 and Heating at 77 of stadium record 1).
"$table" export-clubs "$work/data" | awk -F, 'BEGIN { OFS = "," } NR == 4 { $4 = 7 } { print }' \
    > "$work/clubs.csv"
"$table" import-clubs --yes "$work/data" "$work/clubs.csv" > /dev/null
awk -F, 'BEGIN { OFS = "," } NR == 3 { $6 = 5; $10 = "Yes"; $11 = 1 } { print }' \
    "$work/table.csv" > "$work/roofed.csv"
"$table" import --yes "$work/data" "$work/roofed.csv" > /dev/null
cmp -s "$work/before/club.dat" "$work/data/club.dat" && fail "the club's move was not written"
cmp -l "$work/before/club.dat" "$work/data/club.dat" | awk '{ print $1 - 1 - 2 * 581 }' |
    grep -vx -e 10[5-8] && fail "other bytes of club.dat changed"
{ cmp -l "$work/before/stadium.dat" "$work/data/stadium.dat" || true; } |
    awk '{ print $1 - 1 - 78 }' > "$work/bytes"
grep -qx 77 "$work/bytes" && grep -qx 56 "$work/bytes" || fail "the heating and the city were not written"
grep -vx -e 5[6-9] -e 7[67] "$work/bytes" && fail "other bytes of stadium.dat changed"
cmp -s "$work/before/city.dat" "$work/data/city.dat" || fail "city.dat changed"
# The history, kept where Windows keeps a user's program data: an import found there and listed
# first, then undone byte for byte. The prefix's history is shared with the other tests that
# run in it and outlives each run, and a folder made here may take the identity of one removed
# before, with that folder's history: only what this import wrote is looked at, never a count.
cp -r "$work/before" "$work/undone"
printf 'Record,Id,Capacity\n3,3,4343\n' > "$work/undone.csv"
"$table" import --yes "$work/undone" "$work/undone.csv" > /dev/null 2> "$work/errors" ||
    fail "an import to undo: $(cat "$work/errors")"
grep -rlqF --include='*.changeset' "$work/undone" \
    "${WINEPREFIX:-$HOME/.wine}"/drive_c/users/*/AppData/Local/"Stadium Editor"/history ||
    fail "the import's change-set is not in the local application data folder"
"$table" history "$work/undone" > "$work/history" 2> "$work/errors" ||
    fail "history: $(cat "$work/errors")"
sed -n 1,2p "$work/history" > "$work/newest"
grep -q "^1\. .* UTC: import by stadium-table of $work/undone, 1 stadium$" "$work/newest" &&
    grep -q '^  record 3, Id 3: Capacity [0-9]* -> 4343$' "$work/newest" ||
    fail "history does not list the import first: $(cat "$work/history")"
"$table" undo --yes "$work/undone" > /dev/null 2> "$work/errors" || fail "undo: $(cat "$work/errors")"
for file in stadium.dat city.dat club.dat; do
    cmp -s "$work/before/$file" "$work/undone/$file" || fail "undo left $file unlike before the import"
done
# The command line's conventions (--option=value, -oFILE, bundled flags, "did you mean").
cp -r "$work/before" "$work/conventions"
command_line_cases "$work/conventions"
# A workbook, written and read back by the libraries as built for Windows: unchanged, it
# imports as no change; with a capacity typed into it, as a spreadsheet saves it, it writes
# that capacity alone.
cp -r "$work/before" "$work/book"
"$table" export -o "$work/book.xlsx" "$work/book" 2> "$work/errors" || fail "a workbook export: $(cat "$work/errors")"
[[ $("$table" import --yes "$work/book" "$work/book.xlsx") == "0 records changed" ]] ||
    fail "an unchanged workbook changed records"
capacity=$(awk -F, 'NR == 3 { print $4 }' "$work/table.csv")
python3 - "$work/book.xlsx" "$capacity" << 'EDIT'
import sys, zipfile
path, capacity = sys.argv[1:]
with zipfile.ZipFile(path) as book:
    parts = {name: book.read(name) for name in book.namelist()}
sheet = "xl/worksheets/sheet1.xml"
parts[sheet] = parts[sheet].replace(b"<v>%s</v>" % capacity.encode(), b"<v>4545</v>", 1)
with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as book:
    for name, part in parts.items():
        book.writestr(name, part)
EDIT
"$table" import --yes "$work/book" "$work/book.xlsx" > "$work/changes" 2> "$work/errors" ||
    fail "an edited workbook: $(cat "$work/errors")"
grep -qx "record 1, Id 1: Capacity $capacity -> 4545" "$work/changes" || fail "the workbook's edit: $(cat "$work/changes")"
{ cmp -l "$work/before/stadium.dat" "$work/book/stadium.dat" || true; } | awk '{ print $1 - 1 - 78 }' |
    grep -vx -e 6[0-3] && fail "other bytes than the capacity's changed"
echo "stadium-table.exe: export, find, unchanged import, a bad row, a table from standard input, a club moved and a stadium roofed, history and undo, a workbook under Wine"
