#!/usr/bin/env bash
# Installs those of the Debian packages named that are not installed yet, with apt-get, as
# root or through sudo. Nothing is asked or updated when all are there. Options before the
# names (--no-install-recommends) go to apt-get install.
set -euo pipefail

options=()
while [[ ${1:-} == --* ]]; do
    options+=("$1")
    shift
done
missing=()
for package in "$@"; do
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
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get -o DPkg::Lock::Timeout=900 install -y -qq "${options[@]}" "${missing[@]}"
fi
