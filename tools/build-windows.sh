#!/usr/bin/env bash
# Cross-builds the Windows programs in build-windows/ with MinGW-w64 and runs the Windows
# tests under Wine. Installs the Debian packages it needs (only those
# missing). tools/test.sh passes --no-tests and runs the tests itself, to count them.
set -euo pipefail
cd "$(dirname "$0")/.."
tree=build-windows

packages=(cmake ninja-build g++-mingw-w64-x86-64-posix libz-mingw-w64-dev googletest libcli11-dev
    wine wine64 nsis dpkg-dev
    # the installer's icon, drawn from the program's picture and put together as an .ico, which
    # the installer's test reads back out of the installer
    librsvg2-bin icoutils
    # the window and installer tests' desktop: a virtual X server, a window manager, xprop to
    # wait for it, xwininfo to find the editor's window and xdotool to answer the installer's
    # pages
    xvfb openbox x11-utils xdotool
    # the faces a player's Windows draws the windows in: Wine's own (MS Sans Serif among them)
    # and DejaVu Sans, of Verdana's widths, which the test prefixes take for Verdana
    fonts-wine fonts-dejavu-core)
# Without Wine's other recommended packages (sound and video libraries, 32-bit support): the
# tests run console programs and windows, and the download is a fraction.
bash tools/install_missing.sh --no-install-recommends "${packages[@]}"

# The C libraries that Debian builds for Linux only (libcsv, and for the workbooks
# libxlsxwriter, zlib's minizip and expat) are compiled for Windows from Debian's own source
# packages, fetched through a source list of this tree's own, so that the system's apt setup
# stays as it is. The suite and mirror are the system's own.
fetch_source() {
    local package=$1 apt=$PWD/$tree/apt suite mirror
    suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
    mirror=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(TARGET_OF)' |
        awk -v suite="$suite" '$2 == suite && $3 == "deb" { print $1; exit }')
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$tree/$package"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $suite main" \
        > "$apt/sources.list"
    local options=(-o DPkg::Lock::Timeout=900 -o Dir::Etc::sourcelist="$apt/sources.list"
        -o Dir::Etc::sourceparts=- -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache"
        -o APT::Sandbox::User="$(id -un)")
    apt-get "${options[@]}" update -qq
    (cd "$tree/$package" && apt-get "${options[@]}" source -qq "$package" > /dev/null)
}
# Sets the variable named after a package to its unpacked source, the dir in $tree/PACKAGE/
# that has FILE, fetching the package the first time.
source_dir() {
    local package=$1 file=$2 found
    found=("$PWD/$tree/$package"/*/"$file")
    if [[ ! -e ${found[0]} ]]; then
        fetch_source "$package"
        found=("$PWD/$tree/$package"/*/"$file")
        [[ -e ${found[0]} ]]
    fi
    printf -v "$package" %s "${found[0]%/"$file"}"
}
source_dir libcsv libcsv.c
source_dir libxlsxwriter include/xlsxwriter.h
source_dir zlib contrib/minizip/unzip.c
source_dir expat expat/lib/expat.h

# The installer's test compares the installed table tool's export with the Linux build's, in
# build/ when tools/build.sh has made it.
cmake -S . -B "$tree" -G Ninja --no-warn-unused-cli -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DSTADEDIT_LIBCSV_SOURCE="$libcsv" -DSTADEDIT_XLSXWRITER_SOURCE="$libxlsxwriter" \
    -DSTADEDIT_ZLIB_SOURCE="$zlib" -DSTADEDIT_EXPAT_SOURCE="$expat" \
    -DSTADEDIT_LINUX_BUILD="$PWD/build" > /dev/null
cmake --build "$tree" --parallel "$(nproc)"
(cd "$tree" && cpack -G "ZIP;NSIS64" > /dev/null)
echo "Made $tree/stadedit-1.3-win64.zip and $tree/stadedit-1.3-win64-setup.exe"

if [[ ${1:-} != --no-tests ]]; then
    source tools/wine.sh
    start_wine
    status=0
    ctest --test-dir "$tree" --output-on-failure --parallel "$(nproc)" || status=$?
    stop_wine
    exit "$status"
fi
