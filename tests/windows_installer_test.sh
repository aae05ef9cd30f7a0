#!/usr/bin/env bash
# The Windows installer as a player runs it, silently, under Wine: it installs the editor and
# an uninstaller into Program Files, with Start-menu entries for the editor and the
# uninstaller. The uninstaller takes them away again.
# Usage: windows_installer_test.sh SETUP.EXE
set -euo pipefail
setup=$1
wine=/usr/lib/wine/wine64
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

installed="$WINEPREFIX/drive_c/Program Files/Stadium Editor"
"$wine" "$setup" /S
[[ -f $installed/Stadedit.exe ]] || fail "Stadedit.exe is not in $installed"
[[ -f $installed/Uninstall.exe ]] || fail "no uninstaller in $installed"
menu_entry=$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name 'Stadium Editor.lnk' | head -n 1)
[[ -n $menu_entry ]] || fail "no Start-menu entry \"Stadium Editor\""
[[ -f $(dirname "$menu_entry")/Uninstall.lnk ]] || fail "no Start-menu entry for the uninstaller"

# The uninstaller copies itself away and returns at once; its copy does the work.
"$wine" "$installed/Uninstall.exe" /S
for _ in {1..100}; do
    [[ -e $installed/Stadedit.exe ]] || break
    sleep 0.2
done
[[ ! -e $installed/Stadedit.exe ]] || fail "the uninstaller left Stadedit.exe"
echo "installer: installs the editor with its menu entries, uninstalls"
