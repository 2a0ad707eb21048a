#!/usr/bin/env bash
# Takes the README's pictures of each tab at work: mounts the device emulator
# with the demo's sample cartridge (reads slowed down so that a dump is caught
# half-way) and runs n64-tab-shots on a virtual display (Xvfb).
#   tools/screenshots.sh [BIN_DIR [OUT_DIR]]     defaults: build/bin docs
set -uo pipefail
cd "$(dirname "$0")/.."

bin=${1:-build/bin}
out=${2:-docs}
for program in n64-tab-shots n64-device-emu n64-make-rom; do
  [ -x "$bin/$program" ] || { echo "screenshots: $bin/$program is not built" >&2; exit 1; }
done
command -v xvfb-run >/dev/null || { echo "screenshots: xvfb-run is missing (package xvfb)" >&2; exit 1; }
mkdir -p "$out"

work=$(mktemp -d "${TMPDIR:-/tmp}/n64-shots.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$bin/n64-make-rom" "$work/cartridge.z64" --size 0x2000000 --key C2E9AA9A:475D70AA --game-code NB7E \
  --name "DEMO CARTRIDGE" >/dev/null || exit 1
for ((i = 0; i < 80; i++)); do printf 'Demo save line %02d: 0123456789\n' "$i"; done | head -c 2048 >"$work/save.eep"

# 8 MiB/s: the 32 MiB dump takes about four seconds.
tests/emulator/with_emulator.sh "$bin/n64-device-emu" --rom "$work/cartridge.z64" \
    --save-type eeprom16k --save "$work/save.eep" --rate 8388608 -- \
  sh -c 'xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb "$1" --device "$N64_EMU_MOUNT" "$2"' \
    shots "$bin/n64-tab-shots" "$out"
