#!/usr/bin/env bash
# Makes the Debian package from the build tree given as $1, as `--target package` does, and
# checks what a user installs: the file name, the control fields, exactly the files listed
# below, and the menu and software-centre entries as their validators see them (when
# desktop-file-utils and appstream are installed).
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

# A package of its own, so the test never reads a stale one left in the build tree.
if ! cpack --config "$build/CPackConfig.cmake" -B "$work" > "$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    fail "cpack failed"
fi
arch=$(dpkg --print-architecture)
deb="$work/stadedit_1.3_$arch.deb"
[[ -f $deb ]] || fail "no $(basename "$deb"); cpack made: $(cd "$work" && echo *.deb)"

check_field() {
    local actual
    actual=$(dpkg-deb --field "$deb" "$1")
    [[ $actual == "$2" ]] || fail "$1 is '$actual', expected '$2'"
}
check_field Package stadedit
check_field Version 1.3
check_field Architecture "$arch"

# dpkg-shlibdeps names the Qt, CSV and C++ libraries the programs link, with versions.
depends=$(dpkg-deb --field "$deb" Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libcsv3; do
    [[ $depends =~ (^|, )"$library ("\>=\ [^\)]+\) ]] ||
        fail "Depends lacks a versioned $library: $depends"
done

expected="./usr/bin/Stadedit
./usr/bin/stadium-table
./usr/share/applications/org.example.brenmoor.stadedit.desktop
./usr/share/icons/hicolor/32x32/apps/stadedit.png
./usr/share/metainfo/org.example.brenmoor.stadedit.metainfo.xml"
files=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
[[ $files == "$expected" ]] || fail "files differ from the list:
$(diff <(echo "$expected") <(echo "$files") || true)"

root="$work/root"
dpkg-deb --extract "$deb" "$root"
for program in Stadedit stadium-table; do
    [[ -x $root/usr/bin/$program ]] || fail "usr/bin/$program is not executable"
    [[ $(file --brief "$root/usr/bin/$program") == *", stripped" ]] ||
        fail "usr/bin/$program keeps its debugging symbols"
done
grep -qx 'Exec=Stadedit' "$root/usr/share/applications/org.example.brenmoor.stadedit.desktop" ||
    fail "the menu entry does not start Stadedit"

# The validator passes entries with hints and warnings; a clean entry gets no word at all.
if command -v desktop-file-validate > /dev/null; then
    entry="$root/usr/share/applications/org.example.brenmoor.stadedit.desktop"
    if ! said=$(desktop-file-validate "$entry" 2>&1) || [[ -n $said ]]; then
        fail "desktop-file-validate: $said"
    fi
    echo "desktop-file-validate: no word on the menu entry"
else
    echo "desktop-file-validate is not installed: the menu entry was not validated"
fi
if command -v appstreamcli > /dev/null; then
    appstreamcli validate --no-net \
        "$root/usr/share/metainfo/org.example.brenmoor.stadedit.metainfo.xml"
else
    echo "appstreamcli is not installed: the software-centre entry was not validated"
fi
echo "$(basename "$deb"): Depends: $depends"
