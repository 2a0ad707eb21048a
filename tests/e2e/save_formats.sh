#!/usr/bin/env bash
# A save in an emulator's format, through the emulated device and the
# command line; run inside with_emulator.sh, whose emulator keeps its save
# memory in $N64_EMU_DIR/cart.sav.
#   save_formats.sh CLI SAVE_TYPE SAVE_SIZE EXT
# 1. A file that does not fit its format, a format of another save type and a
#    .srm target that is none are refused before any command is sent.
# 2. A known save written raw, read back as EXT, has the format's layout;
#    --format gives the same file under another name.
# 3. Written back from EXT, it leaves the emulator's save file unchanged, and
#    the backup the write keeps is raw.
set -uo pipefail
cli=$1 type=$2 size=$3 ext=$4
dev=$N64_EMU_MOUNT
emu_save=$N64_EMU_DIR/cart.sav
work=$N64_EMU_DIR/work
mkdir -p "$work"
export XDG_DATA_HOME=$work/data HOME=$work  # the backups land here

fail() { echo "FAIL: $*" >&2; exit 1; }
run() { "$cli" --device "$dev" "$@" --save-type "$type" --save-size "$size"; }
reversed() { perl -0777 -pe 's/(.)(.)(.)(.)/$4$3$2$1/gs' "$1"; }

# 1
head -c 100 /dev/zero >"$work/short.$ext"
out=$(run write-save "$work/short.$ext" 2>&1)
status=$?
[ $status -eq 1 ] || fail "short .$ext: exit $status, expected 1: $out"
grep -q "The file is 100 bytes; a .$ext file has" <<<"$out" || fail "short .$ext: no size message in: $out"
refused_read() {  # FILE MESSAGE
  out=$(run read-save "$1" 2>&1)
  status=$?
  [ $status -eq 1 ] || fail "read to $1: exit $status, expected 1: $out"
  grep -qF "$2" <<<"$out" || fail "read to $1: no '$2' in: $out"
}
case $type in
  sram) refused_read "$work/other.eep" "A .eep file holds EEPROM, not SRAM." ;;
  eeprom) refused_read "$work/other.sra" "A .sra file holds SRAM, not EEPROM." ;;
  flashram) refused_read "$work/other.sra" "A .sra file holds SRAM, not FlashRAM." ;;
esac
echo "my notes" >"$work/notes.srm"
refused_read "$work/notes.srm" "The existing file is 9 bytes, not a .srm file"
[ "$(cat "$work/notes.srm")" = "my notes" ] || fail "the foreign .srm changed"
[ "$(stat -c %s "$dev/CMD.CMD")" -eq 0 ] || fail "a refused file let a command reach the device"
[ ! -e "$emu_save" ] || fail "a refused file changed the emulator's save"

# 2
head -c "$size" /dev/urandom >"$work/pattern.sav"
run write-save "$work/pattern.sav" >/dev/null || fail "raw write failed"
cmp -s "$work/pattern.sav" "$emu_save" || fail "raw write did not reach the emulator's save"
run read-save "$work/game.$ext" >/dev/null || fail "read to .$ext failed"
case "$type:$ext" in
  sram:sra) reversed "$work/pattern.sav" | cmp -s - "$work/game.sra" || fail ".sra is not word-reversed" ;;
  eeprom:eep) cmp -s "$work/pattern.sav" "$work/game.eep" || fail ".eep is not the cartridge's order" ;;
  eeprom:srm)
    [ "$(stat -c %s "$work/game.srm")" -eq $((0x48800)) ] || fail ".srm size"
    head -c "$size" "$work/game.srm" | cmp -s - "$work/pattern.sav" || fail ".srm EEPROM area" ;;
  sram:srm)
    [ "$(stat -c %s "$work/game.srm")" -eq $((0x48800)) ] || fail ".srm size"
    tail -c +$((0x20800 + 1)) "$work/game.srm" | head -c "$size" >"$work/area.bin"
    reversed "$work/pattern.sav" | cmp -s - "$work/area.bin" || fail ".srm SRAM area is not word-reversed" ;;
  flashram:fla) reversed "$work/pattern.sav" | cmp -s - "$work/game.fla" || fail ".fla is not word-reversed" ;;
  flashram:srm)
    [ "$(stat -c %s "$work/game.srm")" -eq $((0x48800)) ] || fail ".srm size"
    tail -c +$((0x28800 + 1)) "$work/game.srm" | head -c "$size" >"$work/area.bin"
    reversed "$work/pattern.sav" | cmp -s - "$work/area.bin" || fail ".srm FlashRAM area is not word-reversed" ;;
  *) fail "no layout check for $type:$ext" ;;
esac
run read-save "$work/forced.bin" --format "$ext" >/dev/null || fail "read with --format $ext failed"
cmp -s "$work/game.$ext" "$work/forced.bin" || fail "--format $ext is not the extension's format"

# 3
cp "$emu_save" "$work/before.sav"
run write-save "$work/game.$ext" >/dev/null || fail "write from .$ext failed"
cmp -s "$work/before.sav" "$emu_save" || fail "the round trip through .$ext changed the emulator's save"
backup=$(ls -t "$XDG_DATA_HOME"/n64dumper/backups/* 2>/dev/null | head -1)
[ -n "$backup" ] || fail "no backup kept"
cmp -s "$work/pattern.sav" "$backup" || fail "the backup $backup is not the raw save"
echo "OK: $type $size .$ext"
