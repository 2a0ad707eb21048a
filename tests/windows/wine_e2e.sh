#!/usr/bin/env bash
# The Windows package end to end under wine, against the device emulator:
#   wine_e2e.sh PACKAGE.zip BIN_DIR [SETUP.exe]
# BIN_DIR holds the native n64-device-emu and n64-make-rom. A private wine
# prefix sees the emulator's mount as the removable drive E: (a dosdevices
# link, the drive type set in the prefix's registry), and n64dumper-cli.exe,
# unpacked into a folder whose name is outside any local code page, runs
# without --device, so the drive-letter scan is what finds the device:
#  - info names the catalogue's cartridge; a dump equals the image; a save
#    written with verify and read back round trips; the update goes from
#    release 300 to 312;
#  - while one program dumps, a second one is refused the drive, and it gets
#    the drive once the first has gone;
#  - the window starts on a virtual display;
#  - the installer, when given, installs for the user alone with a Start menu
#    entry and an uninstaller that removes what it installed and nothing else.
# Wine's first start builds the prefix and can take minutes on a busy
# machine: every wine command has a generous time limit, and nothing is
# timed closer than that.
set -uo pipefail
zip=$(realpath "$1") bin=$(realpath "$2") setup=${3:+$(realpath "$3")}
here=$(cd "$(dirname "$0")" && pwd)
with_emulator=$here/../emulator/with_emulator.sh

work=$(mktemp -d "${TMPDIR:-/tmp}/n64wine.XXXXXX")
cleanup() {
  wineserver -k 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
step() { echo "wine_e2e: $*"; }

step "building the wine prefix"
. "$here/wine_prefix.sh"
wine_prefix_make "$work/prefix" || exit 1
export DISPLAY= # the command line needs no display

# Unpacked into a folder with Cyrillic and CJK letters and a blank: the
# mapper script and every path must reach the file system unchanged.
folder_win='C:\Пётр 日本'
folder=$WINEPREFIX/drive_c/'Пётр 日本'
mkdir -p "$folder" "$WINEPREFIX/drive_c/out"
(cd "$folder" && unzip -q "$zip") || { echo "FAIL: cannot unpack $zip" >&2; exit 1; }
package=$(basename "$zip" .zip)
cli_win="$folder_win\\$package\\n64dumper-cli.exe"
[ -f "$folder/$package/n64dumper-cli.exe" ] || { echo "FAIL: no n64dumper-cli.exe in $zip" >&2; exit 1; }

# cli STATUS ARGS...: runs the CLI under wine, stdout (without CRs) in $work/out.
cli() {
  local want=$1
  shift
  timeout 600 wine "$cli_win" "$@" </dev/null >"$work/out.raw" 2>"$work/err"
  local got=$?
  tr -d '\r' <"$work/out.raw" >"$work/out"
  if [ "$got" != "$want" ]; then
    fail "'$*' exited $got, expected $want"
    sed 's/^/  out: /' "$work/out" >&2
    sed 's/^/  err: /' "$work/err" >&2
    return 1
  fi
}
has() {
  for line in "$@"; do
    grep -qxF -- "$line" "$work/out" || fail "no line '$line' in: $(tr '\n' '|' <"$work/out")"
  done
}


# A 32 MiB cartridge with the catalogue key of a real game and a 16 Kbit EEPROM.
"$bin/n64-make-rom" "$work/cart.z64" --size 0x2000000 --key C2E9AA9A:475D70AA --game-code NB7E \
  --name "WINE CARTRIDGE" >/dev/null || { echo "FAIL: n64-make-rom" >&2; exit 1; }
head -c 2048 /dev/urandom >"$work/cart.eep"
head -c 2048 /dev/urandom >"$work/new.eep"
cp "$work/new.eep" "$WINEPREFIX/drive_c/out/new.eep"

operations() {
  wine_drive_attach "$N64_EMU_MOUNT" || { failures=$((failures + 1)); return 0; }
  step "info"
  cli 0 info && {
    sed 's/^/  /' "$work/out"
    grep -q '^Title: Banjo-Tooie' "$work/out" || fail "info names no catalogue cartridge: $(tr '\n' '|' <"$work/out")"
    grep -q 'Device firmware: N64_PCB03_FW300' "$work/out" || fail "info names no device firmware"
  }
  step "dump"
  # Into the folder named outside the code page: the name reaches the file
  # system, and the log names it in UTF-8.
  cli 0 dump "$folder_win\\cart.n64" --rom-size "32 M" && has "Dump rom finish." "$folder_win\\cart.n64"
  cmp -s "$work/cart.z64" "$folder/cart.n64" || fail "the dump differs from the image"
  step "save write with verify, save read"
  cli 0 write-save 'C:\out\new.eep' --save-type eeprom --save-size 2048 --verify && has "Verify OK."
  cmp -s "$work/new.eep" "$N64_EMU_DIR/cart.eep" || fail "the cartridge's save is not the file written"
  cli 0 read-save 'C:\out\back.eep' --save-type eeprom --save-size 2048 && has "Dump save finish."
  cmp -s "$work/new.eep" "$WINEPREFIX/drive_c/out/back.eep" || fail "the save read back differs"
  step "firmware update"
  cli 0 update && has "Current version is: N64_PCB03_FW300" "Update firmware successful."
  local identity
  identity=$(dd if="$N64_EMU_MOUNT/K-DRIVER.DMP" bs=4096 skip=2 count=1 2>/dev/null | head -c 20 | tr -d '\0')
  [ "$identity" = N64_PCB03_FW312 ] || fail "after the update the device runs '$identity'"
  wineserver -k 2>/dev/null # nothing of wine keeps the mount busy
  return 0
}

second_program() {
  wine_drive_attach "$N64_EMU_MOUNT" || { failures=$((failures + 1)); return 0; }
  step "a second program while one dumps"
  # 8 MiB at 256 KiB/s: the first program holds the drive for half a minute.
  # The wine loader itself (no timeout in between), so that it can be killed.
  wine "$cli_win" dump 'C:\out\slow.n64' --rom-size "8 M" </dev/null >"$work/slow.out" 2>&1 &
  local holder=$!
  local waited=0
  until grep -q "Start dump rom" "$work/slow.out" 2>/dev/null; do
    if ! kill -0 "$holder" 2>/dev/null || [ $waited -ge 3000 ]; then
      fail "the first dump did not start: $(tr -d '\r' <"$work/slow.out" | tr '\n' '|')"
      return 0
    fi
    sleep 0.1
    waited=$((waited + 1))
  done
  cli 1 info && has "The device is busy with another program."
  if ! kill -0 "$holder" 2>/dev/null; then
    fail "the first dump ended before the second program was refused; the refusal proves nothing"
  fi
  # The holder goes away without releasing anything itself.
  kill -KILL "$holder" 2>/dev/null
  wait "$holder" 2>/dev/null
  step "the drive once the first program has gone"
  cli 0 info
  wineserver -k 2>/dev/null
  return 0
}

installer() {
  step "installer and uninstaller"
  local programs=$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/Programs/n64dumper
  local key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\n64dumper'
  timeout 600 wine "$setup" /S </dev/null >/dev/null 2>&1
  timeout 300 wineserver -w
  [ -f "$programs/n64dumper.exe" ] && [ -f "$programs/mapper/n64.nut" ] && [ -f "$programs/platforms/qwindows.dll" ] ||
    fail "the installer put no program into the user's own folder $programs"
  find "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu" -name '*.lnk' | grep -q . ||
    fail "no Start menu entry in the user's Start menu"
  DISPLAY= timeout 300 wine reg query "$key" /v UninstallString </dev/null >/dev/null 2>&1 ||
    fail "no uninstall entry for the user"
  echo "a dump of mine" >"$programs/mine.n64" # files of the user's own stay
  timeout 600 wine "$programs/uninstall.exe" /S </dev/null >/dev/null 2>&1
  timeout 300 wineserver -w
  [ -f "$programs/mine.n64" ] || fail "the uninstaller removed a file it had not installed"
  local left
  left=$(cd "$programs" 2>/dev/null && find . -type f ! -name mine.n64 | head -3)
  [ -z "$left" ] || fail "the uninstaller left: $left"
  find "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu" -name '*.lnk' | grep -q . &&
    fail "the Start menu entry is still there"
  DISPLAY= timeout 300 wine reg query "$key" </dev/null >/dev/null 2>&1 && fail "the uninstall entry is still there"
  return 0
}
[ -n "$setup" ] && installer

# The window itself starts from the unpacked folder (its DLLs and platform
# plugin beside it) on a virtual display, titled as the window is.
window() {
  step "the window on a virtual display"
  local exe_win="$folder_win\\$package\\n64dumper.exe"
  # Wine's desktop process belongs to the display it started on: one left
  # from the display-less steps would keep every window off the screen.
  wineserver -k 2>/dev/null
  timeout 300 wineserver -w
  timeout 600 xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    wine "$1" </dev/null >"$2" 2>&1 &
    for _ in $(seq 1200); do
      xwininfo -root -tree 2>/dev/null | grep -q "N64 Driver 3.0 build" && { wineserver -k; exit 0; }
      sleep 0.25
    done
    xwininfo -root -tree >>"$2" 2>&1
    wineserver -k
    exit 1' window "$exe_win" "$work/window.log" || {
    fail "n64dumper.exe showed no window titled 'N64 Driver 3.0 build'"
    tail -n 20 "$work/window.log" >&2
  }
  timeout 300 wineserver -w
  return 0
}
window

export -f operations second_program wine_drive_attach cli has fail step
export work cli_win failures folder folder_win
"$with_emulator" "$bin/n64-device-emu" --rom "$work/cart.z64" --save-type eeprom16k --save @TMP@/cart.eep \
  --reboot-delay 0 -- bash -c 'failures=0; operations; exit $failures'
failures=$((failures + $?))
"$with_emulator" "$bin/n64-device-emu" --rom "$work/cart.z64" --rate 262144 -- \
  bash -c 'failures=0; second_program; exit $failures'
failures=$((failures + $?))

if [ $failures -ne 0 ]; then
  echo "wine_e2e: $failures failure(s)" >&2
  exit 1
fi
echo "wine_e2e: all steps passed"
