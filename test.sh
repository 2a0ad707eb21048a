#!/usr/bin/env bash
# Installs what is missing, builds everything in build/ and runs every test.
# Warnings are errors in every build made here.
set -euo pipefail
cd "$(dirname "$0")"
export N64_WARNINGS_AS_ERRORS=ON

./tools/build.sh

jobs=$(nproc 2>/dev/null || echo 2)
ctest --test-dir build --output-on-failure -j "$jobs"
./tools/check-squirrel-sanitizers.sh   # script engine under ASan/LSan/UBSan: conformance, cases, embedding test
./tools/check-layer-sanitizers.sh      # the other layers' in-process tests under the same sanitizers
./tools/check-qt6-build.sh       # the client and its widget tests with Qt 6
./tools/check-windows-build.sh   # the Windows side of the Qt-free libraries compiles; device tests under wine
./tools/check-reproducible-build.sh # two builds from other folders give the same programs
./tools/check-windows-package.sh # the Windows package (Qt for Windows built once per machine), end to end under wine
