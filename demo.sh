#!/usr/bin/env bash
# Installs what is missing, builds the programs and shows every feature
# against the emulated dumper device: with a display it opens the client with
# the device attached, without one (or with --headless) it runs the same
# story through n64dumper-cli. tools/demo-story.sh --help lists the options
# (--rom FILE and --save-type TYPE try your own cartridge image).
set -euo pipefail
cd "$(dirname "$0")"

./tools/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs" --target n64dumper n64dumper-cli n64-device-emu n64-make-rom mapper_scripts

exec ./tools/demo-story.sh build/bin "$@"
