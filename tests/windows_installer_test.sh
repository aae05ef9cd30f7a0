#!/usr/bin/env bash
# The Windows installer as a player runs it, silently, under Wine: it installs the editor,
# stadium-table.exe and an uninstaller into Program Files, with Start-menu entries for the
# editor, the table tool's work, the player's manual and the uninstaller; the editor's entry, opened through the shell as a double-click
# opens it, starts the editor, and the menu entry Wine makes from it shows the editor's icon;
# the programs need no DLL beside them; the installed stadium-table.exe exports a sample folder
# byte for byte as the Linux build does. The uninstaller takes them away again and leaves no
# file or registry key of ours.
# Usage: windows_installer_test.sh SETUP.EXE LINUX_STADIUM_TABLE LINUX_MAKE_SAMPLE_DATA, on a
# desktop of its own (windows_desktop.sh). Without the Linux build the export is not compared,
# and the test says it was skipped (77).
set -euo pipefail
setup=$1
linux_table=$2
make_sample_data=$3
wine=/usr/lib/wine/wine64
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Wine's menu entries and icons go to a folder of the test's own, not the user's menus.
export XDG_DATA_HOME=$work/xdg-data XDG_CONFIG_HOME=$work/xdg-config
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

installed="$WINEPREFIX/drive_c/Program Files/Brenmoor Quillet Editor"
"$wine" "$setup" /S
[[ -f $installed/Stadedit.exe ]] || fail "Stadedit.exe is not in $installed"
[[ -f $installed/stadium-table.exe ]] || fail "stadium-table.exe is not in $installed"
[[ -f $installed/Uninstall.exe ]] || fail "no uninstaller in $installed"
menu_entry=$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name 'Brenmoor Quillet Editor.lnk' | head -n 1)
[[ -n $menu_entry ]] || fail "no Start-menu entry \"Brenmoor Quillet Editor\""
[[ -f $(dirname "$menu_entry")/Uninstall.lnk ]] || fail "no Start-menu entry for the uninstaller"
# The player's manual, the README's part for players, beside the programs and in the menu.
manual="$installed/Brenmoor Quillet Editor manual.txt"
grep -q '^## Get it' "$manual" && ! grep -q '^# For developers' "$manual" ||
    fail "the manual is not the README's part for players"
[[ -f $(dirname "$menu_entry")/Brenmoor\ Quillet\ Editor\ manual.lnk ]] || fail "no Start-menu entry for the manual"
# The table tool's work beside it, each entry running "stadium-table menu COMMAND".
table_entries=("Edit stadiums in a spreadsheet" "Move clubs in a spreadsheet"
    "Find stadiums by part of a name" "Undo the last change")
for title in "${table_entries[@]}"; do
    [[ -f $(dirname "$menu_entry")/$title.lnk ]] || fail "no Start-menu entry \"$title\""
    grep -qa 'm.e.n.u. .f.i.n.d\|menu find' "$(dirname "$menu_entry")/Find stadiums by part of a name.lnk" ||
        fail "the find entry does not run stadium-table menu find"
done

# Wine turns each Start-menu entry into a desktop menu entry, with the icon of the program the
# entry starts.
desktop_entry="$XDG_DATA_HOME/applications/wine/Programs/Brenmoor Quillet Editor/Brenmoor Quillet Editor.desktop"
for _ in {1..100}; do
    [[ -f $desktop_entry ]] && break
    sleep 0.2
done
[[ -f $desktop_entry ]] || fail "Wine made no menu entry from the Start-menu entry"
icon=$(sed -n 's/^Icon=//p' "$desktop_entry")
[[ -n $icon && -n $(find "$XDG_DATA_HOME/icons" -name "$icon.png" 2> /dev/null) ]] ||
    fail "the menu entry has no icon: $(cat "$desktop_entry")"

# Opened as a double-click opens it: the shell follows the entry to the program it names.
"$wine" start /unix "$menu_entry"
# Read whole before it is searched: grep -q stopping at the first match would end xwininfo
# by a broken pipe, which pipefail counts as a failure.
editor_shown() {
    [[ $(xwininfo -root -tree) == *'"Brenmoor Quillet Editor - V1.3"'* ]]
}
for _ in {1..150}; do
    editor_shown && break
    sleep 0.2
done
editor_shown || fail "the Start-menu entry did not start the editor"
"$wine" taskkill /im Stadedit.exe > /dev/null 2>&1
for _ in {1..100}; do
    editor_shown || break
    sleep 0.2
done

# Wine has DLLs that Windows does not (zlib1.dll among them): a program that needs one of
# MinGW's would start here and not on a player's machine.
for program in "$installed"/*.exe; do
    for dll in $(x86_64-w64-mingw32-objdump -p "$program" | awk '/DLL Name:/ { print $3 }'); do
        if [[ -n $(find /usr/x86_64-w64-mingw32 /usr/lib/gcc/x86_64-w64-mingw32 -iname "$dll") ]]; then
            fail "$(basename "$program") needs $dll beside it"
        fi
    done
done

compared=no
if [[ -x $linux_table && -x $make_sample_data ]]; then
    "$make_sample_data" "$work/data" 300 > /dev/null
    "$linux_table" export "$work/data" > "$work/linux.csv"
    "$wine" "$installed/stadium-table.exe" export "$work/data" > "$work/windows.csv"
    cmp "$work/linux.csv" "$work/windows.csv" || fail "the exports differ"
    # What the find entry runs, answered as a player answers its console: the folder, a text,
    # Enter to stop, Enter to close.
    printf '%s\r\nrovers\r\n\r\n\r\n' "$work/data" |
        "$wine" "$installed/stadium-table.exe" menu find > "$work/menu" 2>&1 ||
        fail "the find entry's command: $(cat "$work/menu")"
    grep -q 'Press Enter to close this window' "$work/menu" && grep -q '^record .*Rovers' "$work/menu" ||
        fail "the find entry's command lists: $(cat "$work/menu")"
    compared=yes
fi

# The uninstaller copies itself away and returns at once; its copy does the work.
"$wine" "$installed/Uninstall.exe" /S
for _ in {1..100}; do
    [[ -e $installed/Stadedit.exe || -e $installed/stadium-table.exe ]] || break
    sleep 0.2
done
[[ ! -e $installed/Stadedit.exe ]] || fail "the uninstaller left Stadedit.exe"
[[ ! -e $installed/stadium-table.exe ]] || fail "the uninstaller left stadium-table.exe"
[[ ! -e $menu_entry ]] || fail "the uninstaller left the Start-menu entry"
for title in "${table_entries[@]}"; do
    [[ ! -e $(dirname "$menu_entry")/$title.lnk ]] || fail "the uninstaller left \"$title\""
done
if "$wine" reg query 'HKLM\Software\Stadium editor maintainers' > /dev/null 2>&1; then
    fail "the uninstaller left the registry key HKLM\Software\Stadium editor maintainers"
fi
if [[ $compared == no ]]; then
    echo "installer: installs, starts the editor from its Start-menu entry, uninstalls; no Linux build ($linux_table) to compare the export with"
    exit 77
fi
echo "installer: installs, starts the editor from its Start-menu entry, exports as the Linux build does, uninstalls"
