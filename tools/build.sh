#!/usr/bin/env bash
# Installs the missing packages, then configures and builds everything in build/.
# Shared by test.sh and demo.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

./tools/install-deps.sh all

jobs=$(nproc 2>/dev/null || echo 2)
# Tests on, also in a build folder the demo configured without them.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DN64_BUILD_TESTS=ON
cmake --build build -j "$jobs"
