#!/usr/bin/env bash
# Makes the portable zip and the installer from a Windows build's stage directory:
#   bash packaging/windows/package.sh BUILD_DIR
# giving BUILD_DIR/tarvelin-VERSION-windows-x64.zip and BUILD_DIR/tarvelin-VERSION-setup-x64.exe.
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
stage=$build/stage
[ -e "$stage/tarvelin.exe" ] || { echo "no $stage/tarvelin.exe: build first"; exit 1; }

zip_name=tarvelin-$version-windows-x64
rm -rf "$build/$zip_name" "$build/$zip_name.zip"
cp -r "$stage" "$build/$zip_name"
(cd "$build" && zip -q -r -X "$zip_name.zip" "$zip_name")
rm -rf "$build/$zip_name"

# The installer takes the whole stage; what its uninstaller removes is made from the same
# stage here, so that the two lists cannot part: every file, then its folders, deepest first.
removals=$build/uninstall-files.nsh
{
  (cd "$stage" && find . -type f | sort) | sed -e 's|^\./||' -e 's|/|\\|g' -e 's|.*|  Delete "$INSTDIR\\&"|'
  (cd "$stage" && find . -mindepth 1 -type d | sort -r) | sed -e 's|^\./||' -e 's|/|\\|g' -e 's|.*|  RMDir "$INSTDIR\\&"|'
} >"$removals"

makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DREMOVALS="$removals" \
  -DOUTFILE="$build/tarvelin-$version-setup-x64.exe" "$here/tarvelin.nsi"
echo "$build/$zip_name.zip"
echo "$build/tarvelin-$version-setup-x64.exe"
