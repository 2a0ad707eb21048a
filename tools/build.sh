#!/usr/bin/env bash
# Installs the missing packages, then configures and builds everything in build/.
# Shared by test.sh and demo.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

./tools/install-deps.sh all

jobs=$(nproc 2>/dev/null || echo 2)
# Tests on, also in a build folder the demo configured without them.
# N64_WARNINGS_AS_ERRORS=ON (as ./test.sh sets it) fails the build on any
# compiler warning; the stock build only shows them.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DN64_BUILD_TESTS=ON \
      -DN64_WARNINGS_AS_ERRORS="${N64_WARNINGS_AS_ERRORS:-OFF}"
cmake --build build -j "$jobs"
