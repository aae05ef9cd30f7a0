#!/usr/bin/env bash
# The Windows installer as a player runs it, silently, under Wine: it installs the editor,
# stadium-table.exe and an uninstaller into Program Files, with Start-menu entries for all users
# for the editor, the table tool's work, the player's manual and the uninstaller, and an entry in
# Windows' list of installed programs, in place of the earlier installer's entries;
# installer and uninstaller show the program's icon; the
# editor's entry, opened through the shell as a double-click opens it, starts the editor, and the
# menu entry Wine makes from it shows the editor's icon; the programs need no DLL beside them;
# the installed stadium-table.exe exports a sample folder byte for byte as the Linux build does.
# While the editor runs, neither a silent reinstall nor a silent uninstall changes anything, and
# both fail; run by hand, the installer asks for the editor to be closed, stops on Cancel and
# goes on on Retry, and its last page starts the editor. A file it cannot replace fails the
# installation. The uninstaller takes everything away again and leaves no file or registry key
# of ours. Installed for the player alone, the programs go into the player's own programs folder
# and the entries into the player's menu and hive, and the uninstaller takes them away too.
# The table tool's Start-menu entries, opened through the shell and answered in their console
# windows, find, edit in a spreadsheet, move clubs and undo as the Linux build's commands do.
# Usage: windows_installer_test.sh SETUP.EXE LINUX_STADIUM_TABLE LINUX_MAKE_SAMPLE_DATA
# MENU_ENTRY_DRIVER PLAYER_SPREADSHEET, on a desktop of its own (windows_desktop.sh). Without
# the Linux build the export and the entries' work are not compared, and the test says it was
# skipped (77).
set -euo pipefail
setup=$1
linux_table=$2
make_sample_data=$3
driver=$4
spreadsheet=$5
wine=/usr/lib/wine/wine64
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Wine's menu entries and icons go to a folder of the test's own, not the user's menus.
export XDG_DATA_HOME=$work/xdg-data XDG_CONFIG_HOME=$work/xdg-config
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A path here as Windows names it.
windows_path() {
    "$wine" winepath -w "$1" | tr -d '\r'
}
# A folder that Windows names by an environment variable, as a path here.
windows_folder() {
    local folder
    folder=$("$wine" cmd /c echo "%$1%" | tr -d '\r')
    "$wine" winepath -u "$folder" | tr -d '\r'
}
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\stadedit'
registered() {
    "$wine" reg query "$1\\$uninstall_key" /v InstallLocation > /dev/null 2>&1
}
# The uninstaller as Windows runs it, from a copy of its own (which it makes itself and returns
# at once, the copy doing the work); made here, the test waits for it and sees its exit code.
# The copy is told the installation's folder by "_?=FOLDER", which must end its command line
# unquoted; Wine would quote an argument with spaces, so cmd passes the line as it is.
uninstall() {
    cp "$1/Uninstall.exe" "$work/Uninstall.exe"
    local copy folder
    copy=$("$wine" winepath -w "$work/Uninstall.exe" | tr -d '\r')
    folder=$("$wine" winepath -w "$1" | tr -d '\r')
    "$wine" cmd /c "$copy /S _?=$folder"
}

# The installer and the uninstaller it writes show the icon the build made beside it, not
# NSIS's own.
icon_pictures() {
    rm -rf "$2"
    mkdir -p "$2"
    if [[ $1 == *.exe ]]; then
        wrestool --extract --type=14 --output="$2/icon.ico" "$1"
    else
        cp "$1" "$2/icon.ico"
    fi
    icotool --extract --output="$2" "$2/icon.ico"
    rm "$2/icon.ico"
    (cd "$2" && sha256sum -- * | sed 's/ .*_\([0-9]*_[0-9x]*\.png\)$/ \1/')
}
same_icon() {
    [[ $(icon_pictures "$1" "$work/icon-program") == "$(icon_pictures "$built_icon" "$work/icon-built")" ]]
}
built_icon=$(dirname "$setup")/packaging/windows/stadedit.ico
[[ -n $(icon_pictures "$built_icon" "$work/icon-built") ]] || fail "the build made no icon $built_icon"
same_icon "$setup" || fail "the installer does not show the program's icon"

installed="$WINEPREFIX/drive_c/Program Files/Brenmoor Quillet Editor"
# The earlier installer's entries, as it left them for an installation in the same folder: the
# installation over it takes them away, so that the programs are listed once.
earlier_uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\stadedit 1.3'
earlier_folder='HKLM\Software\Stadium editor maintainers\stadedit 1.3'
"$wine" reg add "$earlier_uninstall" /v DisplayName /d "Brenmoor Quillet Editor 1.3" /f > /dev/null
"$wine" reg add "$earlier_folder" /ve /d 'C:\Program Files\Brenmoor Quillet Editor' /f > /dev/null
all_users_menu="$(windows_folder ProgramData)/Microsoft/Windows/Start Menu/Programs/Brenmoor Quillet Editor"
"$wine" "$setup" /S
[[ -f $installed/Stadedit.exe ]] || fail "Stadedit.exe is not in $installed"
for key in "$earlier_uninstall" "$earlier_folder" 'HKLM\Software\Stadium editor maintainers'; do
    ! "$wine" reg query "$key" > /dev/null 2>&1 || fail "the installation left the earlier installer's $key"
done
[[ -f $installed/stadium-table.exe ]] || fail "stadium-table.exe is not in $installed"
[[ -f $installed/Uninstall.exe ]] || fail "no uninstaller in $installed"
same_icon "$installed/Uninstall.exe" || fail "the uninstaller does not show the program's icon"
menu_entry="$all_users_menu/Brenmoor Quillet Editor.lnk"
[[ -f $menu_entry ]] || fail "no Start-menu entry \"Brenmoor Quillet Editor\" for all users"
# Windows' list of installed programs: the product's name, the editor's icon, the uninstaller.
listed=$("$wine" reg query "HKLM\\$uninstall_key" | tr -d '\r')
[[ $listed == *'DisplayName    REG_SZ    Brenmoor Quillet Editor'* &&
    $listed == *'DisplayIcon    REG_SZ    C:\Program Files\Brenmoor Quillet Editor\Stadedit.exe'* &&
    $listed == *'UninstallString    REG_SZ    "C:\Program Files\Brenmoor Quillet Editor\Uninstall.exe"'* ]] ||
    fail "the list of installed programs has: $listed"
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
close_editor() {
    "$wine" taskkill /im Stadedit.exe > /dev/null 2>&1
    for _ in {1..100}; do
        editor_shown || break
        sleep 0.2
    done
    ! editor_shown || fail "the editor did not close"
}

# While the editor runs, the installation stays as it is, to the byte, its menu and its entry in
# the list of installed programs included: files replaced but the editor's would mix two
# versions. The manual and the table tool are marked and a menu entry removed, so that a file
# written anew shows; the installation that goes through once the editor is closed puts them
# right again.
installation() {
    find "$installed" "$all_users_menu" -printf '%p %s %T@\n' | sort
    (cd "$installed" && sha256sum -- *)
    "$wine" reg query "HKLM\\$uninstall_key"
}
printf 'marked\r\n' >> "$manual"
printf 'marked' >> "$installed/stadium-table.exe"
rm "$all_users_menu/Undo the last change.lnk"
before=$(installation)
status=0
"$wine" "$setup" /S || status=$?
[[ $status != 0 ]] || fail "a silent reinstall while the editor runs said it succeeded"
[[ $(installation) == "$before" ]] || fail "a silent reinstall while the editor runs changed the installation"
status=0
uninstall "$installed" || status=$?
[[ $status != 0 ]] || fail "a silent uninstall while the editor runs said it succeeded"
[[ $(installation) == "$before" ]] || fail "a silent uninstall while the editor runs changed the installation"

# Run by hand, the installer stops at a message box while the editor runs (what the box says is
# seen on a screenshot, X does not tell): Cancel stops it with nothing changed; closing the
# editor and pressing Retry installs, and the last page's "Start Brenmoor Quillet Editor",
# ticked, starts the editor with Finish. Keys go to the window that xdotool activates, each
# given the time to open the page it leads to.
start_setup() {
    "$wine" "$setup" &
    setup_pid=$!
    setup_window=$(xdotool search --sync --name '^Brenmoor Quillet Editor Setup' | sed -n 1p)
    sleep 1
}
press() {
    xdotool windowactivate --sync "$1" key "$2"
    sleep 1.5
}
message_box() {
    for _ in {1..50}; do
        box=$(xdotool search --name '^Brenmoor Quillet Editor Setup' | grep -vx "$setup_window" | sed -n 1p) || true
        [[ -n $box ]] && return
        sleep 0.2
    done
    fail "the installer asked nothing while the editor runs"
}
# Welcome, whom to install for, the folder: Next, Next, Install.
start_setup
for _ in 1 2 3; do press "$setup_window" Return; done
message_box
press "$box" Escape
press "$setup_window" Return
status=0
wait "$setup_pid" || status=$?
[[ $status != 0 ]] || fail "the installer cancelled while the editor runs said it succeeded"
[[ $(installation) == "$before" ]] || fail "the installer cancelled while the editor runs changed the installation"
start_setup
for _ in 1 2 3; do press "$setup_window" Return; done
message_box
close_editor
press "$box" Return
press "$setup_window" Return
status=0
wait "$setup_pid" || status=$?
[[ $status == 0 ]] || fail "the installer retried after the editor closed ended with $status"
! grep -q marked "$manual" || fail "the installer retried after the editor closed did not replace the manual"
! grep -q marked "$installed/stadium-table.exe" || fail "the installer retried after the editor closed did not replace stadium-table.exe"
[[ -f "$all_users_menu/Undo the last change.lnk" ]] ||
    fail "the installer retried after the editor closed did not make the Start-menu entries"
for _ in {1..150}; do
    editor_shown && break
    sleep 0.2
done
editor_shown || fail "the installer's last page did not start the editor"
close_editor

# A file that cannot be replaced fails the installation, silent too; the one after puts it right.
rm "$manual"
mkdir -p "$manual/in the way"
status=0
"$wine" "$setup" /S || status=$?
[[ $status != 0 ]] || fail "a silent install that could not write the manual said it succeeded"
rm -r "$manual"
"$wine" "$setup" /S || fail "a silent reinstall after the editor closed failed"
[[ -f $manual ]] || fail "a silent reinstall did not put the manual back"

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

    # The table tool's Start-menu entries, each opened through the shell as a double-click
    # opens it and worked in its console window as a player works it: the data folder typed
    # as Windows names it, each question answered, Enter to close. Each lists on its screen
    # what the Linux build's command lists for the same work done to a copy of the folder,
    # and leaves the folder byte for byte as the copy. The table tool's history starts empty:
    # the prefix would otherwise keep that of every earlier run's folders.
    rm -rf "$(windows_folder LOCALAPPDATA)/Stadium Editor"
    cp -r "$work/data" "$work/copy"
    linux() {
        XDG_STATE_HOME=$work/linux-state "$linux_table" "$@"
    }
    # What a list and an import's or undo's report are made of, and nothing of what they ask.
    listed() {
        grep -E '^(record |[0-9]+ records? changed$)' "$1" || true
    }
    # entry TITLE COMMAND... -- STEP...: the Start-menu entry TITLE, worked by the STEPs of
    # menu_entry_driver between the data folder and the Enter that closes it, against the
    # Linux build's COMMAND on the copy.
    entry() {
        local title=$1 command=()
        shift
        while [[ $1 != -- ]]; do
            command+=("$1")
            shift
        done
        shift
        "$wine" "$driver" "$(windows_path "$all_users_menu/$title.lnk")" \
            'Data folder' ">$(windows_path "$work/data")" "$@" 'Press Enter to close this window' '>' \
            > "$work/screen" 2> "$work/driver" ||
            fail "the Start-menu entry \"$title\" worked in its console: $(cat "$work/driver")"
        linux "${command[@]}" > "$work/linux-listed"
        local expected
        expected=$(listed "$work/linux-listed")
        [[ -n $expected && $(listed "$work/screen") == "$expected" ]] ||
            fail "the Start-menu entry \"$title\" shows"$'\n'"$(cat "$work/screen")"$'\n'"and not what the Linux build lists:"$'\n'"$expected"
        diff -r "$work/copy" "$work/data" > /dev/null ||
            fail "the Start-menu entry \"$title\" left the data folder other than the Linux build's command"
    }
    # The player's spreadsheet, as the shell opens a workbook with it: it saves, beside the
    # workbook, the table prepared for it (stadiums.csv for stadiums.xlsx), then makes
    # stadiums.saved, on which the player presses Enter. Registered for the machine: Wine reads
    # no classes from HKCU\Software\Classes.
    sheet=$work/spreadsheet
    mkdir "$sheet"
    "$wine" reg add 'HKCR\.xlsx' /ve /d StadiumTableTest.Workbook /f > /dev/null
    "$wine" reg add 'HKCR\StadiumTableTest.Workbook\shell\open\command' /ve \
        /d "\"$(windows_path "$spreadsheet")\" \"$(windows_path "$sheet")\" \"%1\"" /f > /dev/null
    # Record 1's capacity changed; club 0 moved to stadium 1.
    "$wine" "$installed/stadium-table.exe" export "$work/data" |
        sed '3s/^\([0-9]*,[0-9]*,"[^"]*",\)[0-9]*,/\125000,/' > "$sheet/stadiums.csv"
    "$wine" "$installed/stadium-table.exe" export-clubs "$work/data" |
        sed '2s/^\([0-9]*,"[^"]*","[^"]*",\)[0-9]*,/\11,/' > "$sheet/clubs.csv"
    entry "Find stadiums by part of a name" find "$work/copy" rovers -- \
        'Part of a name to find' '>rovers' 'Part of a name to find' '>'
    grep -q '^record .*Rovers' "$work/screen" || fail "the find entry lists: $(cat "$work/screen")"
    for edit in 'Edit stadiums in a spreadsheet|import|stadiums' 'Move clubs in a spreadsheet|import-clubs|clubs'; do
        IFS='|' read -r title command table <<< "$edit"
        rm -rf "$work/before"
        cp -r "$work/data" "$work/before"
        entry "$title" "$command" --yes "$work/copy" "$sheet/$table.csv" -- \
            'then press Enter here' "@$(windows_path "$sheet/$table.saved")" '>' '[y/N]' '>y'
    done
    entry "Undo the last change" undo --yes "$work/copy" -- '[y/N]' '>y'
    diff -r "$work/before" "$work/data" > /dev/null || fail "the undo entry did not put back the clubs' move alone"
    compared=yes
fi

uninstall "$installed" || fail "the uninstaller failed with the editor closed"
[[ ! -e $installed ]] || fail "the uninstaller left $(find "$installed")"
[[ ! -e $all_users_menu ]] || fail "the uninstaller left the Start-menu entries $(find "$all_users_menu")"
! registered HKLM || fail "the uninstaller left its entry in the list of installed programs"
if "$wine" reg query 'HKLM\Software\Stadium editor maintainers' > /dev/null 2>&1; then
    fail "the uninstaller left the registry key HKLM\Software\Stadium editor maintainers"
fi

# For the player alone (the all-users installation gone): the programs in the player's own
# programs folder, the entries in the player's menu and hive, none for all users; the
# uninstaller, run as a player runs it (it copies itself away and returns at once, its copy
# doing the work), takes them away.
"$wine" "$setup" /S /CurrentUser || fail "a silent installation for the player alone failed"
own="$(windows_folder LOCALAPPDATA)/Programs/Brenmoor Quillet Editor"
own_menu="$(windows_folder APPDATA)/Microsoft/Windows/Start Menu/Programs/Brenmoor Quillet Editor"
for file in Stadedit.exe stadium-table.exe Uninstall.exe "Brenmoor Quillet Editor manual.txt"; do
    [[ -f $own/$file ]] || fail "$file is not in $own"
done
[[ ! -e $installed && ! -e $all_users_menu ]] || fail "the installation for the player alone went to all users"
[[ -f "$own_menu/Brenmoor Quillet Editor.lnk" ]] || fail "no Start-menu entry in $own_menu"
for title in "${table_entries[@]}"; do
    [[ -f $own_menu/$title.lnk ]] || fail "no Start-menu entry \"$title\" in $own_menu"
done
registered HKCU && ! registered HKLM ||
    fail "the installation for the player alone is not listed in the player's hive alone"
"$wine" "$own/Uninstall.exe" /S
for _ in {1..100}; do
    [[ -e $own ]] || break
    sleep 0.2
done
[[ ! -e $own ]] || fail "the uninstaller left $(find "$own")"
[[ ! -e $own_menu ]] || fail "the uninstaller left the Start-menu entries $(find "$own_menu")"
! registered HKCU || fail "the uninstaller left its entry in the player's list of installed programs"

if [[ $compared == no ]]; then
    echo "installer: installs, starts the editor from its Start-menu entry, keeps a running editor's installation, uninstalls, installs for the player alone; no Linux build ($linux_table) to compare the export with"
    exit 77
fi
echo "installer: installs, starts the editor from its Start-menu entry, keeps a running editor's installation, exports as the Linux build does, uninstalls, installs for the player alone"
