#!/usr/bin/env bash
# The README's part for players followed word for word on Linux: the game in Wine's default
# prefix, ~/.wine, where the default text 'c:\brenmoor9900\data' finds it, and the four
# commands of "Every stadium in a spreadsheet" typed in a terminal as they stand there, each
# answered as a player answers it. The spreadsheet is a stand-in for the desktop's opener
# that does what a player does there: the fourth cell of the third row changed to 2 (a
# stadium's capacity, a club's StadiumId) and the workbook saved.
# Usage: readme_player_part_test.sh README STADIUM_TABLE MAKE_SAMPLE_DATA
set -euo pipefail
readme=$1
table=$2
make_sample_data=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A home of the test's own: its Wine prefix, with drive c: where Wine puts it, and the
# history that the README's Undo names, ~/.local/state/stadedit/.
export HOME=$work/home
unset XDG_STATE_HOME WINEPREFIX
data=$HOME/.wine/drive_c/brenmoor9900/data
mkdir -p "$HOME/.wine/dosdevices" "$(dirname "$data")" "$work/bin"
ln -s ../drive_c "$HOME/.wine/dosdevices/c:"
"$make_sample_data" "$data" 50 > /dev/null
cp -r "$data" "$work/before"
ln -s "$(readlink -f "$table")" "$work/bin/stadium-table"
cat > "$work/bin/xdg-open" << 'OPENER'
#!/bin/sh
exec python3 - "$1" << 'EDIT'
import re, sys, zipfile
path = sys.argv[1]
with zipfile.ZipFile(path) as z:
    parts = {name: z.read(name) for name in z.namelist()}
sheet = "xl/worksheets/sheet1.xml"
parts[sheet], changed = re.subn(rb'(<c r="D3"[^>]*><v>)[^<]*(</v>)', rb"\g<1>2\g<2>", parts[sheet])
assert changed == 1, "no number in D3"
with zipfile.ZipFile(path, "w") as z:
    for name, part in parts.items():
        z.writestr(name, part)
EDIT
OPENER
chmod +x "$work/bin/xdg-open"
export PATH=$work/bin:$PATH

# The commands as the README gives them: the indented lines after "The same in four commands".
mapfile -t commands < <(awk '/^The same in four commands/ { on = 1; next }
    on && /^    stadium-table / { sub(/^    /, ""); print; seen = 1; next }
    on && seen && !/^    / { exit }' "$readme")
((${#commands[@]} == 4)) || fail "the README's four commands are: ${commands[*]}"

# Run in a terminal, as the questions need one, with the keys the player presses typed ahead:
# Enter once the workbook is saved, y to write. A command that fails is told by what it said.
said() {
    case $1 in
    "stadium-table edit "* | "stadium-table edit-clubs "*) keys=$'\ny\n' ;;
    "stadium-table undo "*) keys=$'y\n' ;;
    *) keys= ;;
    esac
    printf %s "$keys" | script -qec "$1" /dev/null | tr -d '\r' || true
}
row_of() {
    "$table" "$1" "$data" | awk -F, -v record="$2" '$1 == record'
}
capacity=$(row_of export 1 | cut -d, -f4)
[[ $capacity != 2 ]] || fail "the sample's capacity is already 2"
for command in "${commands[@]}"; do
    out=$(said "$command")
    case $command in
    "stadium-table edit "*)
        [[ $out == *"record 1, Id 1: Capacity $capacity -> 2"*"1 record changed"* ]] ||
            fail "$command said: $out"
        [[ $(row_of export 1 | cut -d, -f4) == 2 ]] || fail "$command did not write the capacity"
        ;;
    "stadium-table edit-clubs "*)
        [[ $out == *"record 1, "*"-> "*"(2)"*"1 record changed"* ]] || fail "$command said: $out"
        [[ $(row_of export-clubs 1 | cut -d, -f4) == 2 ]] || fail "$command did not move the club"
        ;;
    "stadium-table find "*)
        grep -q '^record [0-9]*, Id [0-9]*: .*Rovers' <<< "$out" || fail "$command said: $out"
        ;;
    "stadium-table undo "*)
        [[ $out == *"record 1, "*"(2) -> "*"1 record changed"* ]] || fail "$command said: $out"
        [[ $(row_of export-clubs 1) == $("$table" export-clubs "$work/before" | awk -F, '$1 == 1') ]] ||
            fail "$command did not put the club back"
        [[ $(row_of export 1 | cut -d, -f4) == 2 ]] || fail "$command undid more than the last change"
        ;;
    *) fail "the README has a command this test does not know: $command" ;;
    esac
done
echo "README: the player's four commands, word for word, on the game's folder in ~/.wine"
