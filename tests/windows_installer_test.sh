#!/usr/bin/env bash
# The Windows installer as a player runs it, silently, under Wine: it installs the editor,
# stadium-table.exe and an uninstaller into Program Files, with Start-menu entries for the
# editor and the uninstaller; the programs need no DLL beside them; the installed
# stadium-table.exe exports a sample folder byte for byte as the Linux build does. The
# uninstaller takes them away again.
# Usage: windows_installer_test.sh SETUP.EXE LINUX_STADIUM_TABLE LINUX_MAKE_SAMPLE_DATA
# Without the Linux build the export is not compared, and the test says it was skipped (77).
set -euo pipefail
setup=$1
linux_table=$2
make_sample_data=$3
wine=/usr/lib/wine/wine64
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

installed="$WINEPREFIX/drive_c/Program Files/Stadium Editor"
"$wine" "$setup" /S
[[ -f $installed/Stadedit.exe ]] || fail "Stadedit.exe is not in $installed"
[[ -f $installed/stadium-table.exe ]] || fail "stadium-table.exe is not in $installed"
[[ -f $installed/Uninstall.exe ]] || fail "no uninstaller in $installed"
menu_entry=$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name 'Stadium Editor.lnk' | head -n 1)
[[ -n $menu_entry ]] || fail "no Start-menu entry \"Stadium Editor\""
[[ -f $(dirname "$menu_entry")/Uninstall.lnk ]] || fail "no Start-menu entry for the uninstaller"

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
if [[ $compared == no ]]; then
    echo "installer: installs and uninstalls; no Linux build ($linux_table) to compare the export with"
    exit 77
fi
echo "installer: installs, exports as the Linux build does, uninstalls"
