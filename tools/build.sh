#!/usr/bin/env bash
# Installs the Debian packages the editor needs (only those missing), then configures and
# builds it in build/: the targets named, or everything when none is. Used by tools/run.sh
# and tools/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

# The fonts stand in for the two the windows were drawn in (ui/designed_fonts.cpp).
packages=(cmake g++ ninja-build libgtest-dev libbenchmark-dev qt6-base-dev qt6-base-dev-tools
    libicu-dev libcsv-dev zlib1g-dev clang libclang-rt-dev fonts-dejavu-core fonts-liberation2
    # the workbooks: written by libxlsxwriter, unpacked by minizip, their XML read by expat
    libxlsxwriter-dev libminizip-dev libexpat1-dev pkgconf
    # the table tool's command line
    libcli11-dev
    # the manual pages and the icon's pictures
    scdoc librsvg2-bin
    # the Debian package and its checks: its build tools, Debian's package checker, and the
    # validators of its menu and software-centre entries
    build-essential dpkg-dev debhelper file lintian desktop-file-utils appstream
    # the table benchmark: a whole process's peak memory, and the script it is set against
    time python3)
bash tools/install_missing.sh "${packages[@]}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build --parallel "$(nproc)" ${1+--target "$@"}
