#!/usr/bin/env bash
# n64dumper-cli against the emulator mounted by with_emulator.sh (N64_EMU_MOUNT,
# N64_EMU_DIR), in a folder of its own:
#   cli_cartridge_case.sh CLI CASE
# catalogue: a cartridge the catalogue knows (the info fixture sram.z64, SRAM)
# unknown:   one it does not know (unknown.z64, no save)
# probed:    the same with a FlashRAM, which Info's probe finds
# scan:      a second emulator is mounted too (OTHER_MOUNT)
set -uo pipefail
cli=$1 case=$2
dev=${N64_EMU_MOUNT:-}
work=$(mktemp -d "${TMPDIR:-/tmp}/n64cart.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
export XDG_DATA_HOME=$work/data
# A runtime folder of its own also without with_emulator.sh: a folder named as
# the device shares its file system's id with other runs' fake drives, whose
# device locks would make it look busy.
[ -n "${N64_EMU_MOUNT:-}" ] || { mkdir -m 700 "$work/run" && export XDG_RUNTIME_DIR=$work/run; }
failures=0
fail() { echo "FAIL ($case): $*" >&2; failures=$((failures + 1)); }

# run STATUS ARGS...: the CLI's stdout in out, stderr in err, and its exit status checked.
run() {
  local want=$1
  shift
  "$cli" "$@" >out 2>err
  local got=$?
  [ "$got" = "$want" ] || fail "'$*' exited $got, expected $want; out: $(tr '\n' '|' <out) err: $(tr '\n' '|' <err)"
}
has() { grep -qxF -- "$2" "$1" || fail "no line '$2' in $1: $(tr '\n' '|' <"$1")"; }
# json EXPRESSION: a Python expression over the JSON object in out, which must hold.
json() { python3 -c "import json,sys; d=json.load(open('out')); sys.exit(0 if ($1) else 1)" || fail "JSON: not $1: $(cat out)"; }

case $case in
catalogue)
  # Sizes and name from the catalogue.
  run 0 --device "$dev" dump
  has out "ROM size 32 MiB (catalogue)"
  name="Legend of Zelda, The - Ocarina of Time (USA) (Rev 2).n64"
  [ "$(stat -c %s "$name" 2>/dev/null)" = 33554432 ] || fail "no 32 MiB '$name': $(ls)"
  run 0 --device "$dev" read-save game.sav
  has out "Save type sram, 32 KiB (catalogue)"
  [ "$(stat -c %s game.sav)" = 32768 ] || fail "the save read is not 32 KiB"
  # A raw file of another size is not cut to the catalogue's: the size is asked for.
  head -c 98304 /dev/zero >big.sav
  run 2 --device "$dev" write-save big.sav
  grep -q -- "big.sav is 98304 bytes, the cartridge's save 32768 bytes: give --save-size" err \
    || fail "the refusal does not name --save-size: $(cat err)"
  run 0 --device "$dev" write-save game.sav
  # What is given wins over the catalogue.
  run 0 --device "$dev" dump small.n64 --rom-size 1M
  [ "$(stat -c %s small.n64)" = 1048576 ] || fail "--rom-size 1M not taken"
  # -q: only the result line.
  run 0 -q --device "$dev" read-save quiet.sav
  [ "$(wc -l <out)" = 1 ] || fail "-q printed: $(tr '\n' '|' <out)"
  [ -s err ] && fail "-q wrote to stderr: $(cat err)"
  # -v: the device's transfers among the log lines.
  run 0 -v --device "$dev" info
  grep -q "^device: read K-DRIVER.DMP at 0x8000: 1024 of 1024 bytes$" out || fail "-v shows no identification read"
  grep -q "^device: write CMD.CMD at 0x0: 512 of 512 bytes$" out || fail "-v shows no command"
  has out "Device firmware: N64_PCB03_FW300"
  # info --json, parsed back.
  run 0 --device "$dev" info --json
  json "d['device']['path'] == '$dev' and d['device']['firmware'] == 'N64_PCB03_FW300'"
  json "d['catalogue']['title'].startswith('Legend of Zelda') and d['catalogue']['saveType'] == 'sram'"
  json "d['catalogue']['saveSize'] == 32768 and d['cic'] == 6102 and d['measuredRomSize'] is None"
  json "d['header']['gameCode'] == 'NEME' and len(d['header']['crc1']) == 8"
  ;;
unknown)
  run 0 --device "$dev" dump
  has out "ROM size 8 MiB (measured)"
  [ -f "cartridge NEME.n64" ] || fail "no 'cartridge NEME.n64': $(ls)"
  # Nothing known of the save: a usage error that names the option, on stderr.
  run 2 --device "$dev" read-save game.sav
  grep -q -- "give --save-type" err || fail "the refusal does not name --save-type: $(cat err)"
  [ -e game.sav ] && fail "a save file without a save type"
  run 0 --device "$dev" info --json
  json "d['catalogue'] is None and d['measuredRomSize'] == 8388608 and d['probedSaveType'] is None"
  ;;
probed)
  # An unknown cartridge whose FlashRAM answers the probe.
  run 0 --device "$dev" read-save game.fla
  has out "Save type flashram, 128 KiB (probed)"
  [ "$(stat -c %s game.fla)" = 131072 ] || fail "the save read is not 128 KiB"
  run 0 --device "$dev" info --json
  json "d['catalogue'] is None and d['probedSaveType'] == 'flashram'"
  ;;
scan)
  run 0 scan
  grep -qxF "$dev	N64DUMPER	N64_PCB03_FW300" out || fail "scan misses $dev: $(cat out)"
  grep -qxF "$OTHER_MOUNT	SECOND	N64_PCB03_FW300" out || fail "scan misses $OTHER_MOUNT: $(cat out)"
  run 0 scan --json
  json "{'path': '$dev', 'label': 'N64DUMPER', 'firmware': 'N64_PCB03_FW300'} in d"
  json "{'path': '$OTHER_MOUNT', 'label': 'SECOND', 'firmware': 'N64_PCB03_FW300'} in d"
  run 0 --device "$OTHER_MOUNT" scan
  [ "$(cat out)" = "$OTHER_MOUNT	SECOND	N64_PCB03_FW300" ] || fail "scan --device lists: $(cat out)"
  ;;
none)
  # No emulator: an empty folder as the device.
  mkdir empty
  run 1 --device empty scan
  [ -s out ] && fail "scan printed a drive: $(cat out)"
  has err "Can not found device."
  run 1 --device empty scan --json
  [ "$(cat out)" = "[]" ] || fail "scan --json with no drive: $(cat out)"
  # Errors reach stderr as well as the log on stdout; -q leaves only them.
  run 1 --device empty info
  has out "Can not found dump device."
  has err "Can not found dump device."
  run 1 -q --device empty dump x.n64 --rom-size 1M
  has err "Can not found device."
  "$cli" --device empty info >both 2>&1
  [ "$(grep -c "Can not found dump device." both)" = 1 ] || fail "the error twice in one file: $(cat both)"
  run 1 --device empty info --json
  [ -s out ] && fail "info --json printed no JSON but: $(cat out)"
  has err "Can not found dump device."
  run 0 --version
  grep -qx "n64dumper-cli [0-9.]*" out && grep -q "^Qt 5\|^Qt 6" out && grep -q "^Firmware release N64_PCB03_FW" out ||
    fail "--version: $(cat out)"
  run 0 -V
  ;;
esac
exit $((failures > 0))
