#!/usr/bin/env bash
# The table tool as a user runs it: stadium-table export / import / history / undo FOLDER, its
# exit statuses and its messages, on a sample folder. Usage: stadium_table_cli_test.sh STADIUM_TABLE MAKE_SAMPLE_DATA
set -euo pipefail
table=$1
make_sample_data=$2
source "$(dirname "$0")/../support/table_cli.sh"
source "$(dirname "$0")/../support/command_line_cases.sh"
# Runs the tool; its status in $status, what it said on standard error in $work/errors.
run() {
    status=0
    "$table" "$@" > "$work/out" 2> "$work/errors" || status=$?
}

"$make_sample_data" "$work/data" 50 > /dev/null
cp -r "$work/data" "$work/before"

# The command line: help for the tool and each command, the version, a call without its folder.
"$table" --help | grep -q '^usage: stadium-table edit \[--dry-run\] \[--yes\] DATA_FOLDER' || fail "--help prints no usage"
for option in --dry-run --yes --help --version; do
    "$table" --help | grep -q -- "$option " || fail "--help does not list $option"
done
"$table" export --help | grep -q '^usage: stadium-table export \[--find TEXT\] \[-o FILE\] DATA_FOLDER' || fail "export --help"
"$table" --help import | grep -q '^usage: stadium-table import' || fail "--help import"
"$table" import-clubs --help | grep -q '^usage: stadium-table import-clubs \[--dry-run\] \[--yes\] DATA_FOLDER CLUBS' ||
    fail "import-clubs --help"
[[ $("$table" --version) == "stadium-table 1.3" ]] || fail "--version"
run export
((status == 2)) || fail "a call without its folder ends with $status, not 2"
run export "$work/nowhere"
grep -qx "stadium-table: $work/nowhere: no such folder (looked for as $work/nowhere)" "$work/errors" ||
    fail "a missing folder is not named: $(cat "$work/errors")"
mkdir "$work/partial" && cp "$work/data/stadium.dat" "$work/partial/"
run export "$work/partial"
grep -qx "stadium-table: $work/partial: File not found (city.dat looked for as $work/partial/city.dat)" \
    "$work/errors" || fail "a missing data file is not named: $(cat "$work/errors")"
WINEPREFIX=/nonexistent/prefix run export 'c:\brenmoor9900\data'
grep -qxF 'stadium-table: c:\brenmoor9900\data: no such folder (drive c: of the Wine prefix /nonexistent/prefix)' \
    "$work/errors" || fail "where a drive letter led is not said: $(cat "$work/errors")"

"$table" export "$work/data" > "$work/table.csv"
[[ $(head -n 1 "$work/table.csv") == $'\xEF\xBB\xBFRecord,Id,Name,Capacity,Seating,CityId,City,NearbyId,Nearby,Heating,Covered,Check\r' ]] ||
    fail "the header differs"
(($(wc -l < "$work/table.csv") == 51)) || fail "not one row per stadium"
# The workbook writer's library is opened by the command that writes a workbook, not by
# every start: with what it brings it was a tenth of an import's time.
LD_DEBUG=files "$table" export "$work/data" 2> "$work/loaded" > /dev/null
! grep -q 'file=libxlsxwriter' "$work/loaded" || fail "a CSV export loads libxlsxwriter"

# Every failure of the export is told, with its cause; a reader that stops early is not.
for output in /dev/full "$work/limited.csv" closed; do
    status=0
    case $output in
    closed) "$table" export "$work/data" >&- 2> "$work/errors" || status=$? ;;
    *.csv) (ulimit -f 1 && "$table" export "$work/data" > "$output") 2> "$work/errors" || status=$? ;;
    *) "$table" export "$work/data" > "$output" 2> "$work/errors" || status=$? ;;
    esac
    ((status == 1)) || fail "an export to $output ends with $status"
    grep -q '^stadium-table: the table could not be written' "$work/errors" ||
        fail "an export to $output says: $(cat "$work/errors")"
done
unchanged "an export to a closed output"
# The export's own status there is 1 (see main.cpp), which pipefail would take for the test's.
("$table" export "$work/data" 2> "$work/errors" || true) | head -n 1 > /dev/null
[[ ! -s "$work/errors" ]] || fail "a closed pipe is reported: $(cat "$work/errors")"

# A find: one line a stadium found, status 1 and a word when none is; an export of a find holds
# the export's own rows of those stadiums, and of their clubs for the clubs table.
"$table" find "$work/data" rovers > "$work/found"
[[ -s "$work/found" ]] && ! grep -qv '^record [0-9]*, Id [0-9]*: .*; capacity -\?[0-9]*; .*Rovers' "$work/found" ||
    fail "a find lists other lines: $(cat "$work/found")"
"$table" export --find rovers "$work/data" > "$work/found.csv"
(($(wc -l < "$work/found.csv") == $(wc -l < "$work/found") + 1)) || fail "export --find lists other stadiums"
grep -vxFf <("$table" export "$work/data") "$work/found.csv" && fail "export --find wrote rows of its own"
"$table" find "$work/data" 'FÃ¼rstenau' > /dev/null 2>&1 && fail "a text garbled by another encoding is found"
"$table" find "$work/data" $'f\xc3\xbcrstenau' > "$work/out"
grep -q 'Fürstenau Kickers Football Club' "$work/out" ||
    fail "a find with an accent finds nothing"
run find "$work/data" 'Nowhere At All'
((status == 1)) && [[ ! -s "$work/out" ]] &&
    grep -qx "stadium-table: no stadium's name, nor the name of a club that plays there, holds 'Nowhere At All'" "$work/errors" ||
    fail "a find of nothing: $status, $(cat "$work/errors")"
run export "$work/data" --find
((status == 2)) && grep -q -- "--find needs the TEXT" "$work/errors" || fail "--find without its text: $status"
"$table" export-clubs "$work/data" > "$work/clubs.csv"
[[ $(head -n 1 "$work/clubs.csv") == $'\xEF\xBB\xBFRecord,Name,ShortName,StadiumId,Stadium,Check\r' ]] ||
    fail "the clubs table's header differs"
(($(wc -l < "$work/clubs.csv") == 101)) || fail "not one row per club"
"$table" export-clubs --find rovers "$work/data" | tail -n +2 | grep -v ',[^,]*Rovers' && fail "export-clubs --find lists other clubs"
unchanged "a find and the exports of one"

# An unchanged table changes no byte, read from a pipe, from standard input, options anywhere.
[[ $("$table" import "$work/data" <(cat "$work/table.csv")) == "0 records changed" ]] ||
    fail "an unchanged table changed records"
[[ $("$table" import --yes "$work/data" - < "$work/table.csv") == "0 records changed" ]] ||
    fail "standard input is not read"
unchanged "an unchanged table"

# A bad row: nothing written, the line named on standard error, status 1.
printf 'Record,Id,Capacity\n0,0,1\n1,1,12 000\n' > "$work/bad.csv"
run import "$work/data" "$work/bad.csv" --yes
((status == 1)) || fail "a bad table ends with $status, not 1"
grep -qx "stadium-table: line 3: '12 000': Capacity must be a whole number, without separators or decimals" \
    "$work/errors" || fail "the bad row is not named: $(cat "$work/errors")"
grep -q "nothing was written; fix the table and run the import again" "$work/errors" ||
    fail "no word on what to do"
unchanged "a bad table"

# A cut export and an endless input are refused, the latter at once.
head -c 2000 "$work/table.csv" > "$work/cut.csv"
run import -y "$work/data" "$work/cut.csv"
((status == 1)) || fail "a cut table ends with $status"
run import -y "$work/data" /dev/zero
((status == 1)) && grep -q "line 1 is longer than any header" "$work/errors" ||
    fail "/dev/zero: $status, $(cat "$work/errors")"
unchanged "a cut or endless table"

# A table that cannot be read is said to be so, not to be wrong; a data file that cannot be
# written is named.
run import -y "$work/data" "$work"
((status == 1)) && grep -qx "stadium-table: the table could not be read whole (Is a directory), so nothing was written; run the import again once it can be read" \
    "$work/errors" || fail "an unreadable table: $status, $(cat "$work/errors")"
chmod a-w "$work/data/stadium.dat"
run import -y "$work/data" "$work/table.csv"
chmod u+w "$work/data/stadium.dat"
((status == 1)) && grep -qx "stadium-table: $work/data: File access denied (stadium.dat is read-only: $work/data/stadium.dat)" \
    "$work/errors" || fail "a read-only stadium.dat: $status, $(cat "$work/errors")"
unchanged "an unreadable table or a read-only stadium.dat"

# A roof, under-soil heating and another city for record 1 through its row: exactly those
# bytes of stadium.dat change (CityId at 56 to 59, Covered at 76, Heating at 77), nothing else
# of the folder.
cp -r "$work/data" "$work/moved"
awk -F, 'BEGIN { OFS = "," } NR == 3 { $6 = 5; $10 = "Yes"; $11 = 1 } { print }' \
    "$work/table.csv" > "$work/moved.csv"
run import -y "$work/moved" "$work/moved.csv"
((status == 0)) || fail "a roof, heating and a city: $status, $(cat "$work/errors")"
cmp -l "$work/data/stadium.dat" "$work/moved/stadium.dat" | awk '{ print $1 - 1 - 78 }' |
    grep -vx -e 5[6-9] -e 7[67] && fail "other bytes of stadium.dat changed"
"$table" export "$work/moved" > "$work/moved-after.csv"
grep -q '^1,1,[^,]*,[0-9]*,[0-9]*,5,[^,]*,[-0-9]*,[^,]*,"Yes","Yes",' "$work/moved-after.csv" ||
    fail "the city, heating and roof were not written: $(sed -n 3p "$work/moved.csv")"
for file in city.dat club.dat; do
    cmp -s "$work/data/$file" "$work/moved/$file" || fail "$file changed"
done

# A club moved to another ground through its row of the clubs table: the four bytes of its
# StadiumId (105 to 108 of record 2) change and nothing else of the folder; run again, the
# table is already done.
cp -r "$work/data" "$work/club-moved"
awk -F, 'BEGIN { OFS = "," } NR == 4 { $4 = 7 } { print }' "$work/clubs.csv" > "$work/club-moved.csv"
run import-clubs -y "$work/club-moved" "$work/club-moved.csv"
((status == 0)) && grep -q '^record 2, .*(7)$' "$work/out" ||
    fail "a club moved: $status, $(cat "$work/errors" "$work/out")"
cmp -s "$work/data/club.dat" "$work/club-moved/club.dat" && fail "the club's move was not written"
cmp -l "$work/data/club.dat" "$work/club-moved/club.dat" | awk '{ print $1 - 1 - 2 * 581 }' |
    grep -vx -e 10[5-8] && fail "other bytes of club.dat changed"
for file in stadium.dat city.dat; do
    cmp -s "$work/data/$file" "$work/club-moved/$file" || fail "a club's move changed $file"
done
run import-clubs -y "$work/club-moved" "$work/club-moved.csv"
((status == 0)) && grep -q '^1 row was already done' "$work/out" ||
    fail "a clubs table run again: $status, $(cat "$work/errors" "$work/out")"

# The history of a folder: an import listed, then undone byte for byte; a dry run of the next
# undo writes nothing; a change the history does not hold is refused, and N must be a number.
cp -r "$work/before" "$work/undone"
printf 'Record,Id,Capacity\n3,3,4343\n' > "$work/undone.csv"
run import -y "$work/undone" "$work/undone.csv"
((status == 0)) || fail "an import to undo: $status, $(cat "$work/errors")"
run history "$work/undone"
((status == 0)) && grep -q "^1\. .* UTC: import by stadium-table of $work/undone, 1 stadium$" "$work/out" &&
    grep -q '^  record 3, Id 3: Capacity [0-9]* -> 4343$' "$work/out" ||
    fail "history does not list the import: $status, $(cat "$work/out" "$work/errors")"
run undo --yes "$work/undone"
((status == 0)) || fail "undo: $status, $(cat "$work/errors")"
for file in stadium.dat city.dat club.dat; do
    cmp -s "$work/before/$file" "$work/undone/$file" || fail "undo left $file unlike before the import"
done
run undo --dry-run "$work/undone"
((status == 0)) && grep -q '^1 record would change (dry run: nothing written)$' "$work/out" ||
    fail "a dry run of an undo: $status, $(cat "$work/out" "$work/errors")"
cmp -s "$work/before/stadium.dat" "$work/undone/stadium.dat" || fail "a dry run of an undo wrote"
run undo --yes "$work/undone" 9
((status == 1)) && grep -qx 'stadium-table: the history of this data folder holds 2 changes, so there is no change 9 to undo (stadium-table history lists them)' \
    "$work/errors" || fail "undo of a change not there: $status, $(cat "$work/errors")"
run undo "$work/undone" x
((status == 2)) && grep -qx "stadium-table: 'x' is no number of the history (1 is the newest)" "$work/errors" ||
    fail "undo of no number: $status, $(cat "$work/errors")"

# A good one, through the folder written as the game writes it, in other case.
printf 'Record,Id,Capacity\n1,1,4242\n' > "$work/good.csv"
(cd "$work" && "$table" import --dry-run 'DATA\' good.csv 2> /dev/null) > "$work/out"
grep -q '^record 1, Id 1: Capacity' "$work/out" || fail "the dry run shows no change"
unchanged "a dry run"
# The list of changes is the record of what is written: an import that cannot list them whole
# writes nothing, and a dry run that cannot show them fails.
for output in /dev/full closed; do
    status=0
    case $output in
    closed) "$table" import -y "$work/data" "$work/good.csv" >&- 2> "$work/errors" || status=$? ;;
    *) "$table" import -y "$work/data" "$work/good.csv" > "$output" 2> "$work/errors" || status=$? ;;
    esac
    ((status == 1)) && grep -q "nothing was written" "$work/errors" ||
        fail "an import listing to $output: $status, $(cat "$work/errors")"
done
status=0
"$table" import --dry-run "$work/data" "$work/good.csv" > /dev/full 2> "$work/errors" || status=$?
((status == 1)) && grep -q '^stadium-table: the list of changes could not be written whole: ' \
    "$work/errors" || fail "a dry run to a full disk: $status, $(cat "$work/errors")"
unchanged "an import whose changes could not be listed"
# Without a terminal to ask and without --yes, nothing is written.
run import "$work/data" "$work/good.csv" < /dev/null
((status == 1)) && grep -q "no terminal to ask before writing; run the import with --yes" "$work/errors" ||
    fail "no terminal: $status, $(cat "$work/errors")"
unchanged "an import nobody was asked about"
# On a terminal, it asks; "n" writes nothing, "y" writes.
if command -v script > /dev/null; then
    printf 'n\n' | script -qec "'$table' import '$work/data' '$work/good.csv'" /dev/null > "$work/out" || true
    grep -q 'Write 1 change to 1 stadium? \[y/N\]' "$work/out" || fail "no question: $(cat "$work/out")"
    unchanged "an import answered no"
    printf 'y\n' | script -qec "'$table' import '$work/data' '$work/good.csv'" /dev/null > "$work/out"
    grep -q '1 record changed' "$work/out" || fail "the answer yes wrote nothing: $(cat "$work/out")"
else
    (cd "$work" && "$table" import -y 'DATA\' good.csv) > /dev/null
fi
"$table" export "$work/data" > "$work/after.csv"
grep -q '^1,1,.*,4242,' "$work/after.csv" || fail "the capacity was not written"
# The command line's conventions (--option=value, -oFILE, bundled flags, "did you mean").
cp -r "$work/before" "$work/conventions"
command_line_cases "$work/conventions"
# What the menu entries run, answered as a player answers them: the folder, a text, Enter to
# stop, Enter to close; and the undo entry at the game's own folder, which is not there.
printf '%s\nrovers\n\n\n' "$work/conventions" | "$table" menu find > "$work/menu" 2>&1 ||
    fail "menu find: $(cat "$work/menu")"
grep -q '^Find stadiums by part of a name$' "$work/menu" && grep -q 'record .*Rovers' "$work/menu" &&
    grep -q 'Press Enter to close this window' "$work/menu" || fail "menu find says: $(cat "$work/menu")"
status=0
WINEPREFIX=$work/no-prefix "$table" menu undo <<< $'\n\n' > "$work/menu" 2>&1 || status=$?
((status == 1)) && grep -q 'no such folder' "$work/menu" && grep -q 'Press Enter to close this window' "$work/menu" ||
    fail "menu undo without the game's folder: $status, $(cat "$work/menu")"
# An edit round, with a stand-in for the desktop's opener that does what a player does in the
# spreadsheet: edits a cell of the workbook and saves it; saves it as CSV beside it; saves
# nothing; or is no program at all. What was saved is imported as import does.
mkdir -p "$work/bin"
opener() {
    printf '#!/bin/sh\n%s\n' "$1" > "$work/bin/xdg-open"
    chmod +x "$work/bin/xdg-open"
}
edit() {
    status=0
    PATH="$work/bin:$PATH" "$table" "$@" > "$work/out" 2> "$work/errors" || status=$?
}
"$make_sample_data" "$work/round" 50 > /dev/null
cp -r "$work/round" "$work/round-before"
"$table" export "$work/round" > "$work/round.csv"
cp -r "$work/round" "$work/edited"
capacity=$(awk -F, 'NR == 3 { print $4 }' "$work/round.csv")
opener "python3 -c 'import sys, zipfile
path = sys.argv[1]
with zipfile.ZipFile(path) as z:
    parts = {name: z.read(name) for name in z.namelist()}
sheet = \"xl/worksheets/sheet1.xml\"
parts[sheet] = parts[sheet].replace(b\"<v>$capacity</v>\", b\"<v>4343</v>\", 1)
with zipfile.ZipFile(path, \"w\") as z:
    for name, part in parts.items():
        z.writestr(name, part)' \"\$1\""
edit edit -y "$work/edited" <<< ''
((status == 0)) && grep -q "^Edit the stadiums, save the workbook, close it, then press Enter here" "$work/errors" &&
    grep -q '1 record changed' "$work/out" || fail "an edit round: $status, $(cat "$work/out" "$work/errors")"
"$table" export "$work/edited" > "$work/edited.csv"
grep -q "^1,1,.*,4343," "$work/edited.csv" || fail "the edit round did not write the capacity"
[[ -z $(find "$work/state/stadedit/edits" -mindepth 1 -print -quit) ]] || fail "an edit round left its folder"
# Saved as CSV beside the workbook: that table is the one read.
sed '3s/^\(1,1,[^,]*,\)[0-9]*/\14444/' "$work/round.csv" > "$work/beside.csv"
opener "cp '$work/beside.csv' \"\$(dirname \"\$1\")/saved as.csv\""
cp -r "$work/round" "$work/edited2"
edit edit -y "$work/edited2" <<< ''
"$table" export "$work/edited2" > "$work/edited2.csv"
grep -q "^1,1,.*,4444," "$work/edited2.csv" || fail "a CSV saved beside the workbook was not read: $(cat "$work/errors")"
# Saved beside it in the same instant as the export wrote the workbook, as Windows' whole
# seconds make a quick save: the saved table is still the one read.
opener "cp '$work/beside.csv' \"\$(dirname \"\$1\")/saved at once.csv\" && touch -r \"\$1\" \"\$(dirname \"\$1\")/saved at once.csv\""
cp -r "$work/round" "$work/edited3"
edit edit -y "$work/edited3" <<< ''
"$table" export "$work/edited3" > "$work/edited3.csv"
grep -q "^1,1,.*,4444," "$work/edited3.csv" || fail "a CSV saved in the export's instant was not read: $(cat "$work/out" "$work/errors")"
opener 'exit 0'
edit edit -y "$work/round" <<< ''
((status == 0)) && grep -qx 'The workbook was not saved: nothing was written' "$work/out" ||
    fail "a workbook not saved: $status, $(cat "$work/out" "$work/errors")"
opener 'exit 3'
edit edit-clubs "$work/round" <<< 'q'
((status == 1)) && grep -q "no program here opens .xlsx workbooks; open $work/state/stadedit/edits/.*/clubs.xlsx in a spreadsheet yourself" "$work/errors" &&
    grep -q "nothing was written; the workbook stays at $work/state/stadedit/edits/.*/clubs.xlsx" "$work/errors" ||
    fail "no opener, then q: $status, $(cat "$work/errors")"
diff -r "$work/round-before" "$work/round" > /dev/null || fail "edit rounds that saved nothing changed a file"

# A workbook export, to a file and to standard output, imports as no change.
"$table" export -o "$work/table.xlsx" "$work/round"
"$table" export --format xlsx "$work/round" > "$work/piped.xlsx"
for workbook in table piped; do
    "$table" import -y "$work/round" "$work/$workbook.xlsx" > "$work/out"
    grep -qx '0 records changed' "$work/out" || fail "the exported $workbook.xlsx imported as: $(cat "$work/out")"
done
run export -o "$work/table.ods" "$work/round"
((status == 1)) && grep -q "export writes CSV or an .xlsx workbook" "$work/errors" || fail "an export to .ods: $status"
run export --format xls "$work/round"
((status == 2)) && grep -q "unknown format 'xls'" "$work/errors" || fail "an unknown format: $status"
diff -r "$work/round-before" "$work/round" > /dev/null || fail "workbook exports and their import changed a file"
echo "stadium-table: export, find, import, edit, history, undo, refusals, questions and the command line as a user meets them"
