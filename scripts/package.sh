#!/usr/bin/env bash
# Builds the Debian package: bash scripts/package.sh
# The .deb lands in build-deb/, and lintian checks it (the script fails on a lintian error).
# dpkg-buildpackage works on a copy of the source tree in build-deb/, since it writes its
# results into the parent directory of the tree it builds.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(dpkg-dev debhelper lintian cmake pkg-config liballegro4-dev libfreetype-dev zlib1g-dev
          libsqlite3-dev nettle-dev libx11-dev libcli11-dev fonts-dejavu-core)
source scripts/install-missing.sh
install_missing "${packages[@]}"

out=build-deb
rm -rf "$out"
mkdir -p "$out/tarvelin"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # The tracked files and new ones not ignored: what a commit of the tree would hold.
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    tar --null -T - -cf - | tar -xf - -C "$out/tarvelin"
else
  # An unpacked source tree: everything but the build directories.
  tar --exclude='./build*' -cf - . | tar -xf - -C "$out/tarvelin"
fi

(cd "$out/tarvelin" && DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-parallel=2}" dpkg-buildpackage -b -us -uc)
deb=$(ls "$out"/tarvelin_*.deb)
lintian --fail-on error --info "$deb"
echo "built $deb"
