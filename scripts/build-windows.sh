#!/usr/bin/env bash
# Cross-builds the game for 64-bit Windows in build-windows/: the library, SQLite, zlib and
# ENet from Debian's source packages (fetched and built once, then reused), the game's program
# and, with the unit tests, a portable zip and an installer. Only Debian packages are fetched.
#   bash scripts/build-windows.sh             the program, the tests, the zip and the installer
#   bash scripts/build-windows.sh --no-package    the program and the tests only
#   --host-build DIR    the assets from that build for this machine (scripts/test.sh passes
#                       its own) rather than one of the Windows build's
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
package=1
host_build=""
while [ $# -gt 0 ]; do
  case $1 in
    --no-package) package=0 ;;
    --host-build) host_build=$(cd "$2" && pwd); shift ;;
    *) echo "unknown option $1"; exit 2 ;;
  esac
  shift
done

packages=(build-essential cmake pkg-config python3 tcl dpkg-dev patch
          g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
          wine64 nsis zip libgtest-dev
          liballegro4-dev zlib1g-dev libfreetype-dev fonts-dejavu-core libsqlite3-dev nettle-dev
          libx11-dev libcli11-dev ccache espeak-ng)
source scripts/install-missing.sh
install_missing "${packages[@]}"

out=$root/build-windows
deps=$out/deps
jobs=$(nproc)
mkdir -p "$deps/src" "$deps/prefix/lib" "$deps/prefix/include" "$deps/prefix/licences"
host=x86_64-w64-mingw32
cc=$host-gcc-posix

# --- The tests' Wine prefix, made once while the rest builds ---------------------------------
# Its first start costs Wine half a minute or more; Mono and Gecko are not wanted. No window
# of Wine's shows on the builder's display.
wine_prefix=$out/wine
prefix_maker=""
if [ ! -e "$out/wine.stamp" ]; then
  rm -rf "$wine_prefix"
  (export WINEPREFIX=$wine_prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
   # Bounded, as every wait on Wine is: a Wine that hangs fails the build instead. The
   # address space's layout is fixed where it can be (see packaging/windows/mingw-w64.cmake).
   fixed_layout=()
   setarch "$(uname -m)" -R true 2>/dev/null && fixed_layout=(setarch "$(uname -m)" -R)
   env -u DISPLAY timeout 300 "${fixed_layout[@]}" /usr/lib/wine/wine64 wineboot --init </dev/null >"$out/wine.log" 2>&1 &&
   timeout 120 /usr/lib/wine/wineserver --wait &&
   touch "$out/wine.stamp" || { timeout 60 /usr/lib/wine/wineserver --kill; exit 1; }) &
  prefix_maker=$!
fi
prefix_made() {
  [ -n "$prefix_maker" ] || return 0
  wait "$prefix_maker" || { echo "Wine's prefix was not made: $out/wine.log"; exit 1; }
  prefix_maker=""
}
# A build that fails still waits for Wine and for the libraries built beside it, so that
# nothing of it outlives the script.
trap wait EXIT

# --- Sources: Debian's source packages, through a source list of our own -----------------
# The archive is the one the machine already installs from; nothing of the machine's own
# apt setup is changed.
fetch_sources() {
  local apt="$deps/apt" uri suite
  uri=$(cat /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null |
        awk '/^URIs:/ || /^deb / {print $2}' | grep -v security | head -n 1 || true)
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  [ -n "$uri" ] || { echo "no Debian archive in the machine's apt sources"; exit 1; }
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
  echo "deb-src $uri $suite main" >"$apt/sources.list"
  aptopts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
           -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache"
           -o APT::Sandbox::User=root)
  apt-get "${aptopts[@]}" update
  # The Debian part of a source package may be gone from the archive; the upstream tarball,
  # checked below, is all that is used.
  (cd "$deps/src" && apt-get "${aptopts[@]}" source --download-only "$@") || true
}

# Checks a downloaded upstream tarball against the SHA-256 in its package's .dsc.
checked_tarball() {
  local dsc=$1 pattern=$2 file sum
  file=$(cd "$deps/src" && ls $pattern 2>/dev/null | head -n 1)
  [ -n "$file" ] || { echo "missing $pattern"; exit 1; }
  sum=$(awk '/^Checksums-Sha256:/{on=1; next} /^[^ ]/{on=0} on {print $1, $3}' "$deps/src/$dsc" |
        awk -v f="$file" '$2 == f {print $1}')
  [ -n "$sum" ] || { echo "$file is not listed in $dsc"; exit 1; }
  echo "$sum  $deps/src/$file" | sha256sum --check --quiet - >&2
  echo "$deps/src/$file"
}

# The library is built again when the changes we make to it change.
allegro_patches=(packaging/windows/allegro-*.patch)
allegro_stamp=$(cat "${allegro_patches[@]}" | sha256sum | cut -d' ' -f1)
[ "$(cat "$deps/prefix/allegro.stamp" 2>/dev/null)" = "$allegro_stamp" ] ||
  rm -f "$deps/prefix/lib/liballeg.a"

if [ ! -e "$deps/prefix/lib/liballeg.a" ] || [ ! -e "$deps/prefix/lib/libz.a" ] ||
   [ ! -e "$deps/prefix/lib/libsqlite3.a" ] || [ ! -e "$deps/prefix/lib/libenet.a" ]; then
  fetch_sources allegro4.4 sqlite3 zlib enet
fi

# zlib, SQLite and ENet are a few files each, one at a time (SQLite's is the largest compile
# of all): they are built beside the library, whose build leaves a core idle at times.
side_builds=()

# --- zlib ----------------------------------------------------------------------------------
build_zlib() {
  tarball=$(checked_tarball "$(cd "$deps/src" && ls zlib_*.dsc)" 'zlib_*.orig.tar.*')
  rm -rf "$deps/zlib" && mkdir -p "$deps/zlib"
  tar -xf "$tarball" -C "$deps/zlib" --strip-components=1
  # Debian's tarball leaves out zlib's Windows makefiles; the library is its C files.
  for part in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast \
              inflate inftrees trees uncompr zutil; do
    $cc -O2 -c "$deps/zlib/$part.c" -o "$deps/zlib/$part.o"
  done
  $host-ar rcs "$deps/prefix/lib/libz.a" "$deps/zlib"/*.o
  cp "$deps/zlib/zlib.h" "$deps/zlib/zconf.h" "$deps/prefix/include/"
  sed -n '/^Copyright notice:/,$p' "$deps/zlib/README" >"$deps/prefix/licences/zlib.txt"
}
if [ ! -e "$deps/prefix/lib/libz.a" ]; then
  build_zlib &
  side_builds+=($!)
fi

# --- SQLite: its one-file amalgamation, made with the build machine's tools ------------------
build_sqlite() {
  tarball=$(checked_tarball "$(cd "$deps/src" && ls sqlite3_*.dsc)" 'sqlite3_*.orig.tar.xz')
  rm -rf "$deps/sqlite" && mkdir -p "$deps/sqlite/build"
  tar -xf "$tarball" -C "$deps/sqlite" --strip-components=1
  (cd "$deps/sqlite/build" && ../configure --disable-tcl >/dev/null && make sqlite3.c >/dev/null)
  $cc -O2 -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION -c "$deps/sqlite/build/sqlite3.c" \
    -o "$deps/sqlite/build/sqlite3.o"
  $host-ar rcs "$deps/prefix/lib/libsqlite3.a" "$deps/sqlite/build/sqlite3.o"
  cp "$deps/sqlite/build/sqlite3.h" "$deps/prefix/include/"
  printf "%s\n" "SQLite is in the public domain, as the header of its every source file says." \
    >"$deps/prefix/licences/SQLite.txt"
}
if [ ! -e "$deps/prefix/lib/libsqlite3.a" ]; then
  build_sqlite &
  side_builds+=($!)
fi

# --- ENet: its C files, with Winsock's side of the sockets ---------------------------------
build_enet() {
  tarball=$(checked_tarball "$(cd "$deps/src" && ls enet_*.dsc)" 'enet_*.orig.tar.*')
  rm -rf "$deps/enet" && mkdir -p "$deps/enet"
  tar -xf "$tarball" -C "$deps/enet" --strip-components=1
  for part in callbacks compress host list packet peer protocol win32; do
    $cc -O2 -I"$deps/enet/include" -c "$deps/enet/$part.c" -o "$deps/enet/$part.o"
  done
  $host-ar rcs "$deps/prefix/lib/libenet.a" "$deps/enet"/*.o
  rm -rf "$deps/prefix/include/enet" && cp -r "$deps/enet/include/enet" "$deps/prefix/include/"
  cp "$deps/enet/LICENSE" "$deps/prefix/licences/ENet.txt"
}
if [ ! -e "$deps/prefix/lib/libenet.a" ]; then
  build_enet &
  side_builds+=($!)
fi

# --- Allegro 4.4 for mingw-w64: its DirectX and WinMM drivers, static ---------------------
if [ ! -e "$deps/prefix/lib/liballeg.a" ]; then
  tarball=$(checked_tarball "$(cd "$deps/src" && ls allegro4.4_*.dsc)" 'allegro4.4_*.orig.tar.*')
  rm -rf "$deps/allegro" && mkdir -p "$deps/allegro"
  tar -xf "$tarball" -C "$deps/allegro" --strip-components=1
  for change in "${allegro_patches[@]}"; do
    patch -d "$deps/allegro" -p1 --quiet <"$change"
  done
  cmake -S "$deps/allegro" -B "$deps/allegro/build" \
    -DCMAKE_TOOLCHAIN_FILE="$root/packaging/windows/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps/prefix" \
    -DSHARED=OFF -DWANT_EXAMPLES=OFF -DWANT_TOOLS=OFF -DWANT_TESTS=OFF -DWANT_DOCS=OFF \
    -DWANT_ALLEGROGL=OFF -DWANT_LOADPNG=OFF -DWANT_LOGG=OFF -DWANT_JPGALLEG=OFF >/dev/null
  # The library's own warnings are not ours to read; they go to a log beside it.
  nice cmake --build "$deps/allegro/build" -j "$jobs" >"$deps/allegro/build.log" 2>&1 ||
    { tail -n 30 "$deps/allegro/build.log"; exit 1; }
  cmake --install "$deps/allegro/build" >/dev/null
  lib=$(find "$deps/prefix/lib" -name 'liballeg*.a' | head -n 1)
  [ "$lib" = "$deps/prefix/lib/liballeg.a" ] || mv "$lib" "$deps/prefix/lib/liballeg.a"
  cp "$deps/allegro/docs/txt/license.txt" "$deps/prefix/licences/Allegro.txt"
  echo "$allegro_stamp" >"$deps/prefix/allegro.stamp"
fi

for side_build in "${side_builds[@]}"; do
  wait "$side_build" || { echo "a library of the Windows build failed"; exit 1; }
done

# --- CLI11: headers only, the same on both systems -----------------------------------------
rm -rf "$deps/prefix/include/CLI" && cp -r /usr/include/CLI "$deps/prefix/include/"

# --- The game's assets and icons, made by our generator on this machine, and the game --------
# The Windows game's online test plays this machine's own.
if [ -z "$host_build" ]; then
  host_build=$out/host
  cmake -S . -B "$host_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
fi
nice cmake --build "$host_build" -j "$jobs" --target tarvelin_assets tarvelin >/dev/null

# --- The game and its unit tests ---------------------------------------------------------
cmake -S . -B "$out/game" -DCMAKE_TOOLCHAIN_FILE="$root/packaging/windows/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVELIN_WINDOWS_DEPS="$deps/prefix" \
  -DTARVELIN_HOST_BUILD="$host_build" -DTARVELIN_WINE_PREFIX="$wine_prefix" \
  -DBUILD_TESTING=ON >/dev/null
nice cmake --build "$out/game" -j "$jobs"
prefix_made

[ "$package" = 1 ] || exit 0
bash packaging/windows/package.sh "$out/game"
