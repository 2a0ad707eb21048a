#!/usr/bin/env bash
# Builds the client and its widget tests once more with Qt 6 in build/qt6 and
# runs those tests (label gui; some mount the device emulator). Only those
# targets are built: everything else is the same as in the Qt 5 build.
set -euo pipefail
cd "$(dirname "$0")/.."

out=build/qt6
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DN64_QT_VERSION=6 -DN64_BUILD_EMULATOR=ON \
      -DN64_WARNINGS_AS_ERRORS="${N64_WARNINGS_AS_ERRORS:-OFF}" >/dev/null
targets=(n64dumper gui_tests)
if [ -d cli ]; then
  targets+=(n64dumper-cli)
fi
cmake --build "$out" -j "$jobs" --target "${targets[@]}"
ctest --test-dir "$out" -L gui --output-on-failure
