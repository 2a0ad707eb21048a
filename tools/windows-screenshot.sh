#!/usr/bin/env bash
# Takes the README's picture of the Windows build: the window under wine on a
# virtual display (Xvfb), after Info, against the device emulator seen as the
# removable drive E:. Needs the Windows package built (tools/windows-package.sh)
# and the native emulator. A fresh wine prefix has none of the fonts Windows
# names in its dialogs, and wine's fallback for them is whatever font sorts
# first (a maths font, here): they are mapped to the DejaVu faces.
#   tools/windows-screenshot.sh [BIN_DIR [OUT_FILE]]
#   defaults: build/bin docs/tab-n64-info-windows.png
set -uo pipefail
cd "$(dirname "$0")/.."

bin=${1:-build/bin}
out=${2:-docs/tab-n64-info-windows.png}
cross=build/windows-package
if [ -f "$cross/CMakeCache.txt" ]; then
  cmake --build "$cross" -j "${JOBS:-4}" --target n64-tab-shots >/dev/null || exit 1
fi
stage=$(find "$cross/stage" -mindepth 1 -maxdepth 1 -type d -name 'n64dumper-*' 2>/dev/null | head -n 1)
for file in "$bin/n64-device-emu" "$bin/n64-make-rom" "$cross/bin/n64-tab-shots.exe"; do
  [ -e "$file" ] || { echo "windows-screenshot: $file is not built (tools/windows-package.sh)" >&2; exit 1; }
done
[ -n "$stage" ] || { echo "windows-screenshot: no package folder in $cross/stage" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "windows-screenshot: xvfb-run is missing (package xvfb)" >&2; exit 1; }
fc-list | grep -q 'DejaVu Sans' || { echo "windows-screenshot: the DejaVu fonts are missing (package fonts-dejavu-core)" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/n64-winshot.XXXXXX")
trap 'wineserver -k 2>/dev/null; rm -rf "$work"' EXIT
. tests/windows/wine_prefix.sh
wine_prefix_make "$work/prefix" || exit 1
for pair in "MS Shell Dlg=DejaVu Sans" "MS Shell Dlg 2=DejaVu Sans" "Tahoma=DejaVu Sans" \
            "Segoe UI=DejaVu Sans" "Arial=DejaVu Sans" "Courier=DejaVu Sans Mono" \
            "Courier New=DejaVu Sans Mono" "Times New Roman=DejaVu Serif"; do
  DISPLAY= wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
    /v "${pair%%=*}" /d "${pair#*=}" /f </dev/null >/dev/null 2>&1
done
timeout 300 wineserver -w

# The picture tool beside the package's DLLs, as the window itself runs.
cp -r "$stage" "$work/app"
cp "$cross/bin/n64-tab-shots.exe" "$work/app/"
mkdir -p "$work/shots"
"$bin/n64-make-rom" "$work/cartridge.z64" --size 0x2000000 --key C2E9AA9A:475D70AA --game-code NB7E \
  --name "DEMO CARTRIDGE" >/dev/null || exit 1
for ((i = 0; i < 80; i++)); do printf 'Demo save line %02d: 0123456789\n' "$i"; done | head -c 2048 >"$work/save.eep"

export work
tests/emulator/with_emulator.sh "$bin/n64-device-emu" --rom "$work/cartridge.z64" \
    --save-type eeprom16k --save "$work/save.eep" --rate 8388608 -- \
  bash -c '. tests/windows/wine_prefix.sh && wine_drive_attach "$N64_EMU_MOUNT" &&
         timeout 600 xvfb-run -a -s "-screen 0 1280x1024x24" wine "$work/app/n64-tab-shots.exe" --device E: "Z:$work/shots"
         status=$?; wineserver -k; exit $status'
status=$?
if [ ! -f "$work/shots/tab-n64-info.png" ]; then
  echo "windows-screenshot: no picture was taken (status $status)" >&2
  exit 1
fi
cp "$work/shots/tab-n64-info.png" "$out"
echo "$out"
