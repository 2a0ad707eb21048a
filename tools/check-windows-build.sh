#!/usr/bin/env bash
# Cross-compiles the Qt-free libraries (device link, and the script engine
# when present) for Windows with MinGW-w64, so the Windows side of the device
# link keeps compiling, and runs the device-link unit tests under wine when
# wine is installed. GoogleTest has no MinGW package: it is built from the
# sources Debian ships in /usr/src/googletest.
set -euo pipefail
cd "$(dirname "$0")/.."

out=build/windows
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
# The posix thread model of the same package: GoogleTest needs std::mutex,
# which the win32 model of this MinGW release lacks.
cross=(
  -DCMAKE_SYSTEM_NAME=Windows
  -DCMAKE_C_COMPILER=x86_64-w64-mingw32-gcc-posix
  -DCMAKE_CXX_COMPILER=x86_64-w64-mingw32-g++-posix
  -DCMAKE_BUILD_TYPE=Release
  # Static runtime: the test program then runs under wine without MinGW DLLs.
  -DCMAKE_EXE_LINKER_FLAGS=-static
)

if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
  echo "check-windows-build: x86_64-w64-mingw32-g++ is missing (package g++-mingw-w64-x86-64)" >&2
  exit 1
fi

gtest_prefix=$PWD/$out/googletest-install
if [ ! -f "$gtest_prefix/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$out/googletest" "${cross[@]}" \
        -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=ON -DCMAKE_INSTALL_PREFIX="$gtest_prefix" >/dev/null
  cmake --build "$out/googletest" -j "$jobs" --target install >/dev/null
fi

emulator=()
if command -v wine >/dev/null; then
  emulator=(-DCMAKE_CROSSCOMPILING_EMULATOR=wine)
fi
cmake -S . -B "$out" "${cross[@]}" -DN64_QT_FREE_ONLY=ON -DCMAKE_PREFIX_PATH="$gtest_prefix" \
      -DN64_WARNINGS_AS_ERRORS="${N64_WARNINGS_AS_ERRORS:-OFF}" \
      "${emulator[@]}" >/dev/null

# Only the Qt-free folders and their tests; each builds all of its own targets.
for dir in device squirrel tests/device; do
  if [ -f "$out/$dir/Makefile" ]; then
    cmake --build "$out/$dir" -j "$jobs"
  fi
done

if [ ${#emulator[@]} -gt 0 ]; then
  # A private wine prefix inside the build folder; no display needed.
  export WINEPREFIX=$PWD/$out/wineprefix WINEDEBUG=-all DISPLAY=
  # Start wine's server and services here, detached from ctest: a wine
  # started under ctest would otherwise leave them holding ctest's output
  # pipes, and ctest waits for them to go away (tens of seconds).
  wineboot -i </dev/null >/dev/null 2>&1 # the first start builds the prefix
  wineserver -w
  wineserver -p </dev/null >/dev/null 2>&1
  wineboot </dev/null >/dev/null 2>&1
  status=0
  ctest --test-dir "$out/tests/device" --output-on-failure || status=$?
  wineserver -k 2>/dev/null || true
  exit $status
else
  echo "check-windows-build: wine not installed; device_tests.exe built, not run"
fi
