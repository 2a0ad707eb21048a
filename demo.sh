#!/usr/bin/env bash
# Installs what is missing, builds the programs and shows every feature
# against the emulated dumper device: with a display it opens the client with
# the device attached, without one (or with --headless) it runs the same
# story through n64dumper-cli. tools/demo-story.sh --help lists the options
# (--rom FILE and --save-type TYPE try your own cartridge image).
set -euo pipefail
cd "$(dirname "$0")"

./tools/install-deps.sh demo
jobs=$(nproc 2>/dev/null || echo 2)
# The demo needs none of the test tools; where they are installed (./test.sh
# ran here), the tests stay configured in the shared build folder.
tests=()
dpkg-query -W -f='${Status}' libgtest-dev 2>/dev/null | grep -q 'install ok installed' || tests=(-DN64_BUILD_TESTS=OFF)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${tests[@]}" >/dev/null
cmake --build build -j "$jobs" --target n64dumper n64dumper-cli n64-device-emu n64-make-rom mapper_scripts

exec ./tools/demo-story.sh build/bin "$@"
