#!/usr/bin/env bash
# Makes the Debian package, stadedit_1.3_<architecture>.deb, into build/ (or into the folder
# given), installing the Debian packages its build needs first (only when some are missing).
# The package is built from a copy of the source: dpkg-buildpackage writes into debian/ and
# puts its results beside the source, and neither the checkout nor its parent folder is ours
# to fill.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build}
mkdir -p "$out"
out=$(realpath "$out")

if ! command -v dpkg-checkbuilddeps > /dev/null || ! dpkg-checkbuilddeps 2> /dev/null; then
    sudo=()
    if [[ $(id -u) -ne 0 ]]; then
        sudo=(sudo)
    fi
    echo "Installing what the package's build needs (debian/control, Build-Depends)"
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends dpkg-dev
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get -o DPkg::Lock::Timeout=900 build-dep -y -qq ./
fi

work=$(mktemp -d "$out/package.XXXXXX")
trap 'rm -rf "$work"' EXIT
version=$(dpkg-parsechangelog --show-field Version)
source="$work/stadedit-$version"
mkdir "$source"
# Everything but Git's own folder and the build trees.
find . -mindepth 1 -maxdepth 1 ! -name .git ! -name 'build*' ! -name 'obj-*' \
    -exec cp -a -t "$source" {} +

# Only the package a player installs: no separate package of debugging symbols.
export DEB_BUILD_OPTIONS="noautodbgsym ${DEB_BUILD_OPTIONS:-}"
(cd "$source" && dpkg-buildpackage --build=binary --no-sign -j"$(nproc)")

deb="stadedit_${version}_$(dpkg --print-architecture).deb"
mv "$work/$deb" "$out/"
echo "Made $out/$deb"
