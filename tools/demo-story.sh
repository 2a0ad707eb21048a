#!/usr/bin/env bash
# The demo against the emulated device, with programs that are already built:
# makes a sample cartridge (or takes yours), mounts the device emulator on a
# temporary folder, then either opens the window or, without a display, runs
# every feature through n64dumper-cli and sums each step up in one line.
# The emulator is always unmounted at the end, also on Ctrl-C or a failed step.
#
#   demo-story.sh BIN_DIR [--headless] [--rom FILE] [--save-type TYPE]
#                 [--save FILE] [--out DIR] [--emu "OPTIONS"]
set -uo pipefail

usage() {
  cat <<EOF
Usage: $0 BIN_DIR [options]
  --headless        run the command-line story even when a display is there
  --rom FILE        your own ROM image (.z64, .v64 or .n64) instead of the sample
  --save-type TYPE  none, sram, eeprom4k, eeprom16k (default) or flashram
  --save FILE       your own save image for the cartridge (a copy is used)
  --out DIR         where the files go (default build/demo)
  --emu "OPTIONS"   more options for n64-device-emu, e.g. "--fail-reads-after 4096"
EOF
}

[ $# -ge 1 ] || { usage >&2; exit 2; }
bin=$(cd "$1" && pwd) || exit 2
shift
headless=0 rom="" save_type=eeprom16k save="" out="" emu_extra=""
while [ $# -gt 0 ]; do
  case $1 in
    --headless) headless=1 ;;
    --rom) rom=${2:?--rom needs a file}; shift ;;
    --save-type) save_type=${2:?--save-type needs a type}; shift ;;
    --save) save=${2:?--save needs a file}; shift ;;
    --out) out=${2:?--out needs a folder}; shift ;;
    --emu) emu_extra=${2?--emu needs options}; shift ;;
    -h|--help) usage; exit 0 ;;
    *) echo "Unknown option: $1" >&2; usage >&2; exit 2 ;;
  esac
  shift
done
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  headless=1
fi

# The save memory as the emulator names it, and as the client's settings do.
case $save_type in
  none) cli_save=() ;;
  sram) cli_save=(--save-type sram --save-size 32768) ;;
  eeprom4k) cli_save=(--save-type eeprom --save-size 512) ;;
  eeprom16k) cli_save=(--save-type eeprom --save-size 2048) ;;
  flashram) cli_save=(--save-type flashram --save-size 131072) ;;
  *) echo "Unknown save type: $save_type (none, sram, eeprom4k, eeprom16k, flashram)" >&2; exit 2 ;;
esac
for file in "$rom" "$save"; do
  if [ -n "$file" ] && [ ! -f "$file" ]; then
    echo "No such file: $file" >&2
    exit 2
  fi
done

out=${out:-$PWD/build/demo}
mkdir -p "$out" && out=$(cd "$out" && pwd) || exit 1
rm -f "$out"/dump.z64 "$out"/save.sav "$out"/edited.sav
work=$(mktemp -d "${TMPDIR:-/tmp}/n64-demo.XXXXXX") || exit 1
work=$(cd "$work" && pwd -P) # as the mount table names it
device=$work/device
emu_pid=""

is_mounted() {
  awk -v m="$device" '$5 == m { found = 1 } END { exit !found }' /proc/self/mountinfo
}
cleanup() {
  if is_mounted; then
    fusermount3 -u "$device" 2>/dev/null || fusermount3 -u -z "$device" 2>/dev/null || umount -l "$device" 2>/dev/null
  fi
  if [ -n "$emu_pid" ] && kill -0 "$emu_pid" 2>/dev/null; then
    kill -TERM "$emu_pid" 2>/dev/null
    wait "$emu_pid" 2>/dev/null
  fi
  # Never delete through a mount that is still up.
  if is_mounted; then
    echo "The emulated device is still mounted at $device; unmount it with: fusermount3 -u -z $device" >&2
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT
trap 'echo; echo "Interrupted." >&2; exit 130' INT TERM

summary=()
failed=0
log=$work/step.log
# step STATUS NAME TEXT: one summary line; a failed step shows why instead of TEXT.
step() {
  local status=$1 name=$2 text=$3
  if [ "$status" -eq 0 ]; then
    summary+=("$(printf '  ok      %-11s %s' "$name" "$text")")
  else
    summary+=("$(printf '  FAILED  %-11s exit status %s: %s' "$name" "$status" "$(reason)")")
    failed=1
  fi
}
# The first error line of the last step's output, else its last line.
reason() {
  local text
  text=$(grep -m1 -E 'ERROR HAS OCCURED|[Ee]rror|[Ff]ailed|[Ff]ailure|Not |Can not|busy' "$log" 2>/dev/null)
  [ -n "$text" ] || text=$(grep -v '^[[:space:]]*$' "$log" 2>/dev/null | tail -n 1)
  echo "${text:-no output}"
}
skip() {
  summary+=("$(printf '  skipped %-11s %s' "$1" "$2")")
}
print_summary() {
  echo
  echo "Summary (files in $out):"
  printf '%s\n' "${summary[@]}"
}
banner() {
  echo
  echo "== $* =="
}

# The cartridge: the sample has a 32 MiB ROM under the header key of a real
# cartridge of the catalogue (Info names it), and a 16 Kbit EEPROM with content.
if [ -z "$rom" ]; then
  rom=$out/cartridge.z64
  "$bin/n64-make-rom" "$rom" --size 0x2000000 --key C2E9AA9A:475D70AA --game-code NB7E --name "DEMO CARTRIDGE" \
    || { echo "n64-make-rom failed" >&2; exit 1; }
  if [ -z "$save" ] && [ "$save_type" = eeprom16k ]; then
    save=$work/sample.eep
    for ((i = 0; i < 80; i++)); do printf 'Demo save line %02d: 0123456789\n' "$i"; done | head -c 2048 >"$save"
  fi
  echo "Sample cartridge: $rom (32 MiB ROM, $save_type save)"
fi
rom_size=$(stat -c %s "$rom")

# The emulator writes its save memory back into this copy, never into yours.
emu_args=(--rom "$rom" --save-type "$save_type")
if [ "$save_type" != none ]; then
  cartridge_save=$out/cartridge-save.bin
  if [ -n "$save" ]; then
    cp "$save" "$cartridge_save" || exit 1
  else
    rm -f "$cartridge_save"
  fi
  emu_args+=(--save "$cartridge_save")
fi
# shellcheck disable=SC2206 # options given as one text are meant to split
emu_args+=($emu_extra)

mkdir "$device"
"$bin/n64-device-emu" "$device" "${emu_args[@]}" &
emu_pid=$!
for _ in $(seq 100); do
  is_mounted && break
  kill -0 "$emu_pid" 2>/dev/null || break
  sleep 0.05
done
if ! is_mounted; then
  echo "the emulator could not mount $device" >"$log"
  step 1 mount "the emulator could not mount $device (is FUSE usable here? see README, Troubleshooting)"
  print_summary
  exit 1
fi
echo "Emulated dumper device mounted at $device"

if [ "$headless" -eq 0 ]; then
  echo "Opening the client; it finds the emulated device. Close the window to end the demo."
  "$bin/n64dumper"
  step $? window "the client ran against the emulated device at $device"
  print_summary
  exit $failed
fi

# Save backups go into the output folder rather than your home.
export XDG_DATA_HOME=$out/data
cli() { "$bin/n64dumper-cli" --device "$device" "$@"; }
run() { cli "$@" 2>&1 | tee "$log"; return "${PIPESTATUS[0]}"; }
line() { grep -m1 -E "$1" "$log" | sed 's/^[[:space:]]*//'; }

banner "Info: the device and the cartridge"
run info
step $? info "$(line '^Title:' || true)${rom_size:+, ROM $((rom_size / 1048576)) MiB}, $(line '^Device firmware:')"

banner "Dump the ROM"
run dump "$out/dump.z64" --rom-size "$rom_size"
status=$?
verdict=$(grep -E 'Known-good|not found in the catalogue|Header checksum' "$log" | tr '\n' ' ')
step $status dump "$out/dump.z64: $(line '^Read [0-9]+ bytes') ${verdict}"
if [ "$status" -eq 0 ] && [ "$rom" = "$out/cartridge.z64" ]; then
  summary+=("                      (the sample's body is synthetic, so neither its header checksum nor its CRC32 can match the catalogue)")
fi

if [ "$save_type" = none ]; then
  skip "read save" "the cartridge has no save memory"
  skip "write save" "the cartridge has no save memory"
else
  banner "Read the save"
  run read-save "$out/save.sav" "${cli_save[@]}"
  step $? "read save" "$out/save.sav: $(line '^Read [0-9]+ bytes')"

  if [ -f "$out/save.sav" ]; then
    banner "Write an edited save back, with verify"
    cp "$out/save.sav" "$out/edited.sav"
    printf 'EDITED BY THE DEMO' | dd of="$out/edited.sav" conv=notrunc status=none
    run write-save "$out/edited.sav" "${cli_save[@]}" --verify
    step $? "write save" "$out/edited.sav: $(line '^Verify') backup of the old save: $(line '^Backup' | sed 's/^[^:]*: //')"
  else
    skip "write save" "no save was read to edit"
  fi
fi

banner "Update the firmware"
before=$(cli info 2>/dev/null | sed -n 's/^Device firmware: //p')
run update
status=$?
# The device restarts into the new firmware; ask until it answers again.
after=""
for _ in $(seq 20); do
  after=$(cli info 2>/dev/null | sed -n 's/^Device firmware: //p')
  [ -n "$after" ] && break
  sleep 0.5
done
step $status update "${before:-?} -> ${after:-?}: $(line 'Update firmware successful|Update stopped|error|Not support' || true)"

print_summary
exit $failed
