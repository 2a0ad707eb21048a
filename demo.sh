#!/usr/bin/env bash
# Installs what is missing, builds everything in build/ and opens the client.
# When the device emulator is built, the client finds an emulated dumper with a
# sample cartridge in it (a 64 Mbit ROM with a 4 Kbit EEPROM save). Without a
# display the client runs on a virtual one for a few seconds and the script
# saves a screenshot of it.
set -euo pipefail
cd "$(dirname "$0")"

./tools/build.sh

bin=build/bin
work=$(mktemp -d "${TMPDIR:-/tmp}/n64-demo.XXXXXX")
device="$work/device"

cleanup() {
  if mountpoint -q "$device" 2>/dev/null; then
    fusermount3 -u "$device" || true
  fi
  # Never delete through a mount that is still up.
  if mountpoint -q "$device" 2>/dev/null; then
    echo "The emulated device is still mounted at $device; unmount it with: fusermount3 -u $device" >&2
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT

if [ -x "$bin/n64-device-emu" ] && [ -x "$bin/n64-make-rom" ]; then
  "$bin/n64-make-rom" "$work/cartridge.z64" --size 8388608 --name "DEMO CARTRIDGE"
  mkdir "$device"
  if "$bin/n64-device-emu" "$device" --rom "$work/cartridge.z64" \
       --save-type eeprom4k --save "$work/cartridge.sav" --daemon; then
    echo "Emulated dumper device mounted at $device (ROM $work/cartridge.z64)."
  else
    echo "Could not mount the emulated device (is FUSE usable here?); the client opens without it." >&2
  fi
else
  echo "The device emulator is not built; the client opens without a device."
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  "$bin/n64dumper"
  exit 0
fi

shot="$PWD/build/demo-main-window.png"
if command -v xvfb-run >/dev/null; then
  # No display: run the real client on a virtual one and photograph the screen.
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    "$1" & client=$!
    sleep 3
    "$2" --screen "$3" >/dev/null
    status=$?
    kill "$client" 2>/dev/null
    wait "$client" 2>/dev/null
    exit $status' demo "$bin/n64dumper" "$bin/n64-screenshot" "$shot"
else
  "$bin/n64-screenshot" "$shot" >/dev/null # Qt's offscreen platform
fi
echo "No display found: the client ran without one; its window is in $shot"
