#!/usr/bin/env bash
# Builds Qt 5 for Windows (x86_64, MinGW-w64) from Debian's own source package
# of Qt's base module, once, into a cache folder outside the clone that every
# later run (and every other clone of this machine) reuses. Only what the
# client needs is built: Core, Gui, Widgets, Test and the Windows platform
# plugin. Prints the folder of the finished build on its last line.
#
#   N64_QT_WINDOWS   the cache folder (default ~/.cache/n64dumper/qt5-mingw)
#   JOBS             parallel compile jobs (default: the cores, at most 8)
#
# Debian packages no MinGW build of Qt, but the source package comes from the
# same registry as the binaries: a deb-src entry for the system's own suite is
# added when apt knows no source for it.
set -euo pipefail

cache=${N64_QT_WINDOWS:-${XDG_CACHE_HOME:-$HOME/.cache}/n64dumper/qt5-mingw}
cores=$(nproc 2>/dev/null || echo 2)
jobs=${JOBS:-$(( cores < 8 ? cores : 8 ))}
source_package=qtbase-opensource-src
triplet=x86_64-w64-mingw32

# The posix thread model of Debian's MinGW: its win32 model lacks std::mutex,
# which Qt's test library and the client need.
configure_options=(
  -opensource -confirm-license
  -xplatform win32-g++
  -release -shared -strip
  -nomake examples -nomake tests
  -no-opengl -no-dbus -no-icu -no-pch
  -qt-zlib -qt-libpng -qt-freetype -qt-pcre -qt-harfbuzz -no-libjpeg
  # Debian's source drops the bundled wintab.h and SQLite.
  -no-feature-tabletevent -no-sql-sqlite -no-direct2d -no-feature-sql
  # Modules of qtbase the client does not use.
  -no-feature-network -no-feature-xml -no-feature-concurrent -no-feature-printer
  -no-feature-vulkan
)

# Everything that changes the result; a cache built another way is rebuilt.
recipe="$source_package $(printf '%s ' "${configure_options[@]}")"
stamp=$cache/n64dumper-qt.recipe

if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ]; then
  echo "$cache"
  exit 0
fi

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "build-qt-windows: root rights are needed for: $*" >&2
    exit 1
  fi
}

for tool in $triplet-g++-posix $triplet-gcc-posix $triplet-windres dpkg-source make perl; do
  if ! command -v "$tool" >/dev/null; then
    echo "build-qt-windows: $tool is missing (run tools/install-deps.sh)" >&2
    exit 1
  fi
done

mkdir -p "$(dirname "$cache")"
# Two clones asking at once: the second waits and then finds the build done.
exec 9>"$cache.lock"
flock 9
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ]; then
  echo "$cache"
  exit 0
fi

if [ -z "$(apt-cache showsrc "$source_package" 2>/dev/null)" ]; then
  . /etc/os-release
  # The mirror that serves the system's own suite serves its sources too.
  mirror=$(apt-get indextargets --format '$(RELEASE) $(REPO_URI)' 'Created-By: Packages' |
           awk -v suite="$VERSION_CODENAME" '$1 == suite { print $2; exit }')
  if [ -z "$mirror" ]; then
    echo "build-qt-windows: no package source for the suite '$VERSION_CODENAME' found" >&2
    exit 1
  fi
  echo "build-qt-windows: adding the deb-src entry $mirror $VERSION_CODENAME main" >&2
  entry=$'Types: deb-src\nURIs: '"$mirror"$'\nSuites: '"$VERSION_CODENAME"$'\nComponents: main\n'
  if [ -f /usr/share/keyrings/debian-archive-keyring.gpg ]; then
    entry+=$'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n'
  fi
  printf '%s' "$entry" | as_root tee /etc/apt/sources.list.d/n64dumper-deb-src.sources >/dev/null
  as_root apt-get update -qq
fi

work=$cache.work
rm -rf "$work" "$cache"
mkdir -p "$work/src" "$work/build" "$work/cross"
log=$work/build.log
trap 'status=$?; if [ $status -ne 0 ]; then echo "build-qt-windows: failed; the last lines of $log:" >&2; tail -n 40 "$log" >&2; fi' EXIT

echo "build-qt-windows: fetching $source_package" >&2
(cd "$work/src" && apt-get source -qq "$source_package") >>"$log" 2>&1
src=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name "$source_package-*" | head -n 1)

# Qt's mkspec takes one tool prefix; these links give the posix compilers the
# plain prefix and keep the binutils as they are.
for tool in /usr/bin/$triplet-*; do
  ln -sf "$tool" "$work/cross/$(basename "$tool")"
done
for tool in gcc g++ c++ cpp; do
  if [ -e "/usr/bin/$triplet-$tool-posix" ]; then
    ln -sf "/usr/bin/$triplet-$tool-posix" "$work/cross/$triplet-$tool"
  fi
done

echo "build-qt-windows: configuring (log: $log)" >&2
start=$SECONDS
(cd "$work/build" && export MAKEFLAGS=-j$jobs && # configure builds qmake first
  "$src/configure" -prefix "$cache" -device-option CROSS_COMPILE="$work/cross/$triplet-" \
                   "${configure_options[@]}") >>"$log" 2>&1
echo "build-qt-windows: configured in $(( SECONDS - start )) s; building with $jobs jobs" >&2
start=$SECONDS
make -C "$work/build" -j "$jobs" >>"$log" 2>&1
make -C "$work/build" install >>"$log" 2>&1
echo "build-qt-windows: built in $(( SECONDS - start )) s" >&2

# The licences that go with the DLLs: Qt's own and those of the libraries
# built into them.
mkdir -p "$cache/licenses"
for file in LICENSE.LGPL3 LICENSE.GPL2 LICENSE.GPL3 LICENSE.GPL3-EXCEPT; do
  cp "$src/$file" "$cache/licenses/Qt-$file.txt"
done
cp "$src/src/3rdparty/freetype/docs/FTL.TXT" "$cache/licenses/FreeType-FTL.txt"
cp "$src/src/3rdparty/harfbuzz-ng/COPYING" "$cache/licenses/HarfBuzz-COPYING.txt"
cp "$src/src/3rdparty/libpng/LICENSE" "$cache/licenses/libpng-LICENSE.txt"
cp "$src/src/3rdparty/pcre2/LICENCE" "$cache/licenses/PCRE2-LICENCE.txt"
cp "$src/src/3rdparty/zlib/LICENSE" "$cache/licenses/zlib-LICENSE.txt"

if [ ! -f "$cache/plugins/platforms/qwindows.dll" ] || [ ! -f "$cache/bin/Qt5Widgets.dll" ]; then
  echo "build-qt-windows: the build ended without Qt5Widgets.dll or qwindows.dll" >&2
  exit 1
fi
printf '%s' "$recipe" >"$stamp"
rm -rf "$work"
echo "$cache"
