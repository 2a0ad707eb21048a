#!/usr/bin/env bash
# Installs the missing packages, then configures and builds everything in build/.
# Shared by test.sh and demo.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

./tools/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
