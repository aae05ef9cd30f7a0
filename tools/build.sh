#!/usr/bin/env bash
# Installs the Debian packages the editor needs (only those missing), then configures and
# builds it in build/. Used by tools/run.sh and tools/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

# The fonts stand in for the two the windows were drawn in (ui/designed_fonts.cpp).
packages=(cmake g++ ninja-build libgtest-dev libbenchmark-dev qt6-base-dev qt6-base-dev-tools
    libicu-dev libcsv-dev zlib1g-dev clang libclang-rt-dev fonts-dejavu-core fonts-liberation2
    # the Debian package (dpkg-shlibdeps and file) and the validators of its menu and
    # software-centre entries
    dpkg-dev file desktop-file-utils appstream
    # the table benchmark: a whole process's peak memory, and the script it is set against
    time python3)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if ((${#missing[@]})); then
    sudo=()
    if [[ $(id -u) -ne 0 ]]; then
        sudo=(sudo)
    fi
    echo "Installing ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build --parallel "$(nproc)"
