#!/usr/bin/env bash
# Builds the Windows package on Debian in one command: cross-compiles
# n64dumper.exe and n64dumper-cli.exe with MinGW-w64 against Qt for Windows
# (built once from Debian's Qt sources by tools/build-qt-windows.sh), lays out
# the folder a user runs them from, and makes
#   build/n64dumper-VERSION-windows-x64.zip         unpack anywhere and run
#   build/n64dumper-VERSION-windows-x64-setup.exe   per-user installer (NSIS)
# The last two lines printed are their paths. JOBS sets the compile jobs
# (default: the cores, at most 8).
set -euo pipefail
cd "$(dirname "$0")/.."

cores=$(nproc 2>/dev/null || echo 2)
jobs=${JOBS:-$(( cores < 8 ? cores : 8 ))}
triplet=x86_64-w64-mingw32
for tool in $triplet-g++-posix $triplet-objdump $triplet-strip makensis zip; do
  if ! command -v "$tool" >/dev/null; then
    echo "windows-package: $tool is missing (run tools/install-deps.sh)" >&2
    exit 1
  fi
done
if [ ! -f /usr/$triplet/lib/libz.a ]; then
  echo "windows-package: zlib for MinGW is missing (package libz-mingw-w64-dev)" >&2
  exit 1
fi

qt=$(JOBS=$jobs ./tools/build-qt-windows.sh | tail -n 1)
host=$PWD/build/windows-host
cross=$PWD/build/windows-package

# The build-time generators (catalogue table, firmware package) run on this
# machine, so they come from a native build of the Qt-free part.
cmake -S . -B "$host" -DCMAKE_BUILD_TYPE=Release -DN64_QT_FREE_ONLY=ON -DN64_BUILD_TESTS=OFF >/dev/null
cmake --build "$host" -j "$jobs" --target n64-gamedb-table n64-firmware-package >/dev/null

# The posix thread model, as Qt was built with: its win32 model lacks std::mutex.
# zlib is linked in statically; the C++ runtime is shared with Qt's DLLs.
# Nothing is looked up among this machine's own libraries: Debian has no
# libcrypto for MinGW, so the dump checksums use QtCore's.
cmake -S . -B "$cross" \
  -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_SYSTEM_PROCESSOR=x86_64 \
  -DCMAKE_C_COMPILER=$triplet-gcc-posix -DCMAKE_CXX_COMPILER=$triplet-g++-posix \
  -DCMAKE_RC_COMPILER=$triplet-windres -DCMAKE_BUILD_TYPE=Release \
  -DN64_BUILD_TESTS=OFF -DN64_BUILD_EMULATOR=OFF \
  -DCMAKE_PREFIX_PATH="$qt" -DN64_HOST_TOOLS="$host/bin" \
  -DZLIB_INCLUDE_DIR=/usr/$triplet/include -DZLIB_LIBRARY=/usr/$triplet/lib/libz.a \
  -DCMAKE_DISABLE_FIND_PACKAGE_OpenSSL=ON -DN64_WARNINGS_AS_ERRORS="${N64_WARNINGS_AS_ERRORS:-OFF}" >/dev/null
cmake --build "$cross" -j "$jobs" --target n64dumper n64dumper-cli mapper_scripts

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$cross/CMakeCache.txt")
name=n64dumper-$version-windows-x64
stage=$cross/stage/$name
rm -rf "$cross/stage"
mkdir -p "$stage/platforms" "$stage/mapper" "$stage/licenses"
cp "$cross/bin/n64dumper.exe" "$cross/bin/n64dumper-cli.exe" "$stage/"
cp "$cross"/bin/mapper/*.nut "$stage/mapper/"
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
$triplet-strip "$stage"/*.exe
cp LICENSE "$stage/LICENSE.txt"
cp README.md "$stage/README.md"
cp "$qt"/licenses/* "$stage/licenses/"

# The DLLs beside the programs, as Qt's deployment tool would place them: the
# closure of what the programs and the platform plugin import, taken from
# Qt's bin folder and the compiler's runtime. Anything not found there is a
# system DLL that Windows has.
runtime_dirs=("$qt/bin" "$(dirname "$($triplet-g++-posix -print-file-name=libstdc++-6.dll)")"
              "$(dirname "$($triplet-g++-posix -print-file-name=libwinpthread-1.dll)")" /usr/$triplet/lib)
queue=("$stage/n64dumper.exe" "$stage/n64dumper-cli.exe" "$stage/platforms/qwindows.dll")
while [ ${#queue[@]} -gt 0 ]; do
  binary=${queue[0]}
  queue=("${queue[@]:1}")
  for dll in $($triplet-objdump -p "$binary" | awk '/DLL Name:/ { print $3 }'); do
    [ -e "$stage/$dll" ] && continue
    for dir in "${runtime_dirs[@]}"; do
      found=$(find "$dir" -maxdepth 1 -iname "$dll" -print -quit 2>/dev/null)
      if [ -n "$found" ]; then
        cp "$found" "$stage/$dll"
        queue+=("$stage/$dll")
        # The compiler's runtime ships with its Debian package's licence.
        package=$(dpkg -S "$(readlink -f "$found")" 2>/dev/null | head -n 1 | cut -d: -f1 || true)
        if [ -n "$package" ] && [ -f "/usr/share/doc/$package/copyright" ]; then
          cp "/usr/share/doc/$package/copyright" "$stage/licenses/$package.txt"
        fi
        break
      fi
    done
  done
done
# Qt's DLLs are already stripped; the compiler's runtime carries debug data.
$triplet-strip --strip-unneeded "$stage"/lib*.dll
for needed in Qt5Core.dll Qt5Gui.dll Qt5Widgets.dll libstdc++-6.dll; do
  [ -f "$stage/$needed" ] || { echo "windows-package: $needed was not found for the package" >&2; exit 1; }
done

zip=$PWD/build/$name.zip
rm -f "$zip"
(cd "$cross/stage" && zip -q -r -X "$zip" "$name")

# The uninstaller removes exactly the files installed (deepest folders last).
files=$cross/installed-files.nsh
{
  (cd "$stage" && find . -type f | sed 's|^\./||' | sort) |
    while read -r file; do printf 'Delete "$INSTDIR\\%s"\n' "${file//\//\\}"; done
  (cd "$stage" && find . -mindepth 1 -type d | sed 's|^\./||' | sort -r) |
    while read -r dir; do printf 'RMDir "$INSTDIR\\%s"\n' "${dir//\//\\}"; done
} >"$files"
version4=$version
while [ "$(tr -cd . <<<"$version4" | wc -c)" -lt 3 ]; do version4+=.0; done
setup=$PWD/build/$name-setup.exe
makensis -V2 -DVERSION="$version" -DVERSION4="$version4" -DSTAGE="$stage" -DFILES="$files" \
         -DICON="$PWD/resources/icons/n64dumper.ico" -DLICENSE="$PWD/LICENSE" -DOUTFILE="$setup" \
         packaging/windows/n64dumper.nsi

echo "$zip"
echo "$setup"
