#!/usr/bin/env bash
# The headless demo against the emulator: each case runs tools/demo-story.sh
# with its options and checks the exit status, the summary lines and the
# files, and that no emulator mount is left behind.
#   demo_test.sh BIN_DIR
set -uo pipefail

bin=$1
story=$(dirname "$0")/../../tools/demo-story.sh
tmp=$(mktemp -d "${TMPDIR:-/tmp}/n64demo-test.XXXXXX")
tmp=$(cd "$tmp" && pwd -P)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL [$name]: $*" >&2; failures=$((failures + 1)); }

# A user's own cartridge: 8 MiB in byte-swapped order, with an SRAM save.
"$bin/n64-make-rom" "$tmp/own.v64" --size 0x800000 --seed 3 --order v64 >/dev/null
head -c 32768 /dev/urandom >"$tmp/own.sra"
cp "$tmp/own.sra" "$tmp/own.sra.orig"

# name | options | exit status | summary lines expected (regexes, ;-separated)
cases=(
  "sample|--emu --reboot-delay=0|0|ok +info +Title: Banjo-Tooie;ok +dump;ok +read save;ok +write save +.*Verify OK;ok +update +N64_PCB03_FW300 -> N64_PCB03_FW312"
  "own rom and save|--rom $tmp/own.v64 --save-type sram --save $tmp/own.sra --emu --reboot-delay=0|0|ok +info;ok +dump;ok +read save;ok +write save"
  "no save memory|--save-type none --emu --reboot-delay=0|0|ok +dump;skipped +read save;skipped +write save;ok +update"
  "FlashRAM|--save-type flashram --emu --reboot-delay=0|0|ok +read save;ok +write save +.*Verify OK"
  "failing reads|--emu --fail-reads-after=1048576|1|ok +info;FAILED +dump +exit status 1: .*device read error;ok +update"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name options expected_status lines <<<"$row"
  out=$tmp/out-${name// /-}
  # The emulator takes "--opt=value" as its option and value.
  read -r -a args <<<"$options"
  for i in "${!args[@]}"; do
    if [ "${args[$i]}" = --emu ]; then args[$((i + 1))]=${args[$((i + 1))]//=/ }; fi
  done
  TMPDIR=$tmp "$story" "$bin" --headless --out "$out" "${args[@]}" >"$tmp/log" 2>&1
  status=$?
  [ "$status" -eq "$expected_status" ] || fail "exit status $status, expected $expected_status"
  IFS=';' read -r -a patterns <<<"$lines"
  for pattern in "${patterns[@]}"; do
    grep -Eq "^  $pattern" "$tmp/log" || fail "no summary line matching '$pattern'"
  done
  if grep -q "$tmp" /proc/self/mountinfo; then
    fail "an emulator mount is left under $tmp"
    fusermount3 -u -z "$(awk -v t="$tmp" 'index($5, t) == 1 { print $5 }' /proc/self/mountinfo | head -1)" 2>/dev/null
  fi
  ls -d "$tmp"/n64-demo.* >/dev/null 2>&1 && fail "the demo's temporary folder is left"
  [ "$failures" -eq 0 ] || { sed -n '/^Summary/,$p' "$tmp/log" >&2; }
done

# The dumps hold the cartridges' bytes (in the bus's order), and the user's
# save file was used through a copy and left as it was.
name=files
cmp -s "$tmp/out-sample/cartridge.z64" "$tmp/out-sample/dump.z64" || fail "the sample's dump differs from its ROM"
"$bin/n64-make-rom" "$tmp/own.z64" --size 0x800000 --seed 3 >/dev/null
cmp -s "$tmp/own.z64" "$tmp/out-own-rom-and-save/dump.z64" || fail "the own ROM's dump differs from it"
cmp -s "$tmp/own.sra" "$tmp/own.sra.orig" || fail "the user's save file was changed"
cmp -s "$tmp/own.sra" "$tmp/out-own-rom-and-save/save.sav" || fail "the save read differs from the user's save"

exit $((failures > 0))
