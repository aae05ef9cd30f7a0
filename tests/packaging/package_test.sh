#!/usr/bin/env bash
# Makes the Debian package from the source tree given as $1, as tools/package.sh does for a
# user, and checks what a user installs: the control fields, exactly the files listed below,
# the menu and software-centre entries as their validators see them, and the package as
# Debian's own checker sees it.
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

if ! bash "$source/tools/package.sh" "$work" > "$work/package.log" 2>&1; then
    tail -n 40 "$work/package.log"
    fail "tools/package.sh failed"
fi
arch=$(dpkg --print-architecture)
deb="$work/stadedit_1.3_$arch.deb"
[[ -f $deb ]] || fail "no $(basename "$deb"); made: $(cd "$work" && echo *.deb)"

check_field() {
    local actual
    actual=$(dpkg-deb --field "$deb" "$1")
    [[ $actual == "$2" ]] || fail "$1 is '$actual', expected '$2'"
}
check_field Package stadedit
check_field Version 1.3
check_field Architecture "$arch"
check_field Section utils

# dpkg-shlibdeps names the Qt, CSV and C++ libraries the programs link, with versions, and
# the control file the workbook writer the table tool opens when it writes one.
depends=$(dpkg-deb --field "$deb" Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libcsv3 libxlsxwriter4; do
    [[ $depends =~ (^|, )"$library ("\>=\ [^\)]+\) ]] ||
        fail "Depends lacks a versioned $library: $depends"
done

expected="./usr/bin/Stadedit
./usr/bin/stadium-table
./usr/share/applications/org.example.brenmoor.stadedit.desktop
./usr/share/applications/org.example.brenmoor.stadedit.edit-clubs.desktop
./usr/share/applications/org.example.brenmoor.stadedit.edit.desktop
./usr/share/applications/org.example.brenmoor.stadedit.find.desktop
./usr/share/applications/org.example.brenmoor.stadedit.undo.desktop
./usr/share/doc/stadedit/changelog.gz
./usr/share/doc/stadedit/copyright
./usr/share/icons/hicolor/128x128/apps/stadedit.png
./usr/share/icons/hicolor/16x16/apps/stadedit.png
./usr/share/icons/hicolor/24x24/apps/stadedit.png
./usr/share/icons/hicolor/256x256/apps/stadedit.png
./usr/share/icons/hicolor/32x32/apps/stadedit.png
./usr/share/icons/hicolor/48x48/apps/stadedit.png
./usr/share/icons/hicolor/64x64/apps/stadedit.png
./usr/share/icons/hicolor/scalable/apps/stadedit.svg
./usr/share/man/man1/Stadedit.1.gz
./usr/share/man/man1/stadium-table.1.gz
./usr/share/metainfo/org.example.brenmoor.stadedit.metainfo.xml"
files=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $6 }' | LC_ALL=C sort)
[[ $files == "$expected" ]] || fail "files differ from the list:
$(diff <(echo "$expected") <(echo "$files") || true)"

root="$work/root"
dpkg-deb --extract "$deb" "$root"
for size in 16 24 32 48 64 128 256; do
    [[ $(file --brief "$root/usr/share/icons/hicolor/${size}x$size/apps/stadedit.png") == \
        "PNG image data, $size x $size,"* ]] || fail "the ${size}x$size icon is not that size"
done
grep -qx 'Exec=Stadedit' "$root/usr/share/applications/org.example.brenmoor.stadedit.desktop" ||
    fail "the menu entry does not start Stadedit"

# Each validator passes entries with hints; a clean entry gets no word at all.
for entry in "$root"/usr/share/applications/*.desktop; do
    if ! said=$(desktop-file-validate "$entry" 2>&1) || [[ -n $said ]]; then
        fail "desktop-file-validate $(basename "$entry"): $said"
    fi
done
# The table tool's menu entries run its menu command in a terminal.
grep -qx 'Exec=stadium-table menu find' \
    "$root/usr/share/applications/org.example.brenmoor.stadedit.find.desktop" &&
    grep -qx 'Terminal=true' "$root/usr/share/applications/org.example.brenmoor.stadedit.find.desktop" ||
    fail "the find entry does not run stadium-table menu find in a terminal"
metainfo="$root/usr/share/metainfo/org.example.brenmoor.stadedit.metainfo.xml"
if ! said=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) ||
    [[ $said != "✔ Validation was successful." ]]; then
    fail "appstreamcli: $said"
fi

# Lintian at its most demanding. A tag is either fixed or overridden with its reason in
# debian/, and overridden tags are not shown: any tag it shows, of any kind, is a failure.
# Its notes (N:) and what it says on standard error (a warning about running as root) are not
# tags.
if ! said=$(lintian -EvIL +pedantic --fail-on error,warning,info,pedantic,experimental "$deb" \
    2> "$work/lintian.err") || grep -v '^N: ' <<< "$said" | grep -q .; then
    fail "lintian:
$said
$(cat "$work/lintian.err")"
fi
echo "$(basename "$deb"): lintian, desktop-file-validate and appstreamcli have no word on it"
echo "Depends: $depends"
