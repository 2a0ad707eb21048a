#!/usr/bin/env bash
# n64dumper-cli update against the emulated device (started by with_emulator.sh
# with firmware N64_PCB03_FW300): the whole update to the built-in
# N64_PCB03_FW312 with the program's real waits, then a second run that finds
# nothing to do. Compares the exact output and the exit statuses.
#   cli_update.sh N64DUMPER-CLI
set -uo pipefail
cli=$1
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# Prints "Expected" and "Actual" side by side when they differ.
compare() {
  if [ "$1" != "$2" ]; then
    diff <(printf '%s\n' "$1") <(printf '%s\n' "$2") >&2
    fail "$3"
  fi
}

expected="Current version is: N64_PCB03_FW300
Try reboot to bootloader please wait....
System reboot, please wait 5 s...."
for n in 4 3 2 1 0; do expected+=$'\n'"System reboot....${n}s"; done
expected+=$'\n'"Updating..."
for bank in $(seq 17 -1 0); do expected+=$'\n'"Update success for bank: $bank"; done
expected+=$'\n'"Update firmware successful."

out=$("$cli" update --device "$N64_EMU_MOUNT")
status=$?
compare "$expected" "$out" "first update: output"
[ "$status" -eq 0 ] || fail "first update: exit status $status, expected 0"

identity=$(dd if="$N64_EMU_MOUNT/K-DRIVER.DMP" bs=4096 skip=2 count=1 2>/dev/null | head -c 20 | tr -d '\0')
compare "N64_PCB03_FW312" "$identity" "the device does not run the new release"

out=$("$cli" update --device "$N64_EMU_MOUNT")
status=$?
compare "Current version is: N64_PCB03_FW312
Firmware is the latest version,
Do not need update firmware." "$out" "second update: output"
[ "$status" -eq 0 ] || fail "second update: exit status $status, expected 0"
echo "PASS"
