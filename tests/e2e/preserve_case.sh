#!/usr/bin/env bash
# What a preservationist needs, through n64dumper-cli: the read twice, the
# report, an imported DAT, the verdict of an image on disk in any byte
# order and the byte-order conversion.
#   preserve_case.sh CLI CASE [ARGS...]
# The device cases run under with_emulator.sh (N64_EMU_MOUNT); bit_flips
# mounts emulators of its own.
set -uo pipefail
cli=$1 case=$2
shift 2
dev=${N64_EMU_MOUNT:-}
work=$(mktemp -d "${TMPDIR:-/tmp}/n64preserve.XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data # the imported DAT lands here
source "$(dirname "$0")/cli_case_lib.sh"

# The report's value of KEY.
value() { sed -n "s/^$1: //p" "$2"; }

crc32_of() { gzip -c "$1" | tail -c 8 | od -An -tx4 -N4 --endian=little | tr -d ' '; }

# A DAT with one game: NAME for the image FILE, its CRC32 and SHA-1.
dat_for() {
  local name=$1 file=$2
  cat <<XML
<?xml version="1.0"?>
<!DOCTYPE datafile PUBLIC "-//Logiqx//DTD ROM Management Datafile//EN" "http://www.logiqx.com/Dats/datafile.dtd">
<datafile>
	<header>
		<name>Test - Nintendo 64 (BigEndian)</name>
		<version>20270102</version>
	</header>
	<game name="$name">
		<description>$name</description>
		<rom name="$name.z64" size="$(stat -c %s "$file")" crc="$(crc32_of "$file")" sha1="$(sha1sum "$file" | cut -d' ' -f1)"/>
	</game>
</datafile>
XML
}

case $case in
read_twice) # ROM: read twice on a clean device, with the report
  rom=$1 size=$(stat -c %s "$1")
  run 0 --device "$dev" dump "$work/game.n64" --rom-size "$size" --verify --report
  has "Second read agrees." "Report: $work/game.n64.txt"
  grep -qE "^Read $((2 * size)) bytes in [0-9.]+ s \([0-9.]+ MiB/s\)$" "$work/out" || fail "no rate line over both reads"
  cmp -s "$rom" "$work/game.n64" || fail "the image differs"
  report=$work/game.n64.txt
  [ "$(cut -d: -f1 "$report" | tr '\n' ,)" = "tool,tool version,date,image,byte order,device label,device firmware,rom size,crc32,md5,sha1,sha256,header title,game code,region,revision,cic,header checksum,catalogue verdict,catalogue,catalogue name,warnings,second read," ] ||
    fail "report keys: $(cut -d: -f1 "$report" | tr '\n' ,)"
  [ "$(value md5 "$report")" = "$(md5sum "$rom" | cut -d' ' -f1)" ] || fail "report md5"
  [ "$(value sha256 "$report")" = "$(sha256sum "$rom" | cut -d' ' -f1)" ] || fail "report sha256"
  [ "$(value crc32 "$report")" = "$(crc32_of "$rom" | tr a-f A-F)" ] || fail "report crc32"
  [ "$(value "rom size" "$report")" = "$size" ] || fail "report rom size"
  [ "$(value "header title" "$report")" = "E2E 8" ] || fail "report title: $(value "header title" "$report")"
  [ "$(value "game code" "$report")" = "NEME" ] || fail "report game code"
  [ "$(value region "$report")" = "USA" ] || fail "report region"
  [ "$(value cic "$report")" = "6102" ] || fail "report cic"
  [ "$(value "header checksum" "$report")" = "OK" ] || fail "report header checksum"
  [ "$(value "device label" "$report")" = "N64DUMPER" ] || fail "report device label"
  [ "$(value "second read" "$report")" = "agrees" ] || fail "report second read"
  # Without --verify and --report: one read, no report.
  run 0 --device "$dev" dump "$work/once.n64" --rom-size "$size"
  grep -q "^Second read" "$work/out" && fail "read twice without --verify"
  [ -e "$work/once.n64.txt" ] && fail "a report without --report"
  # A FIFO where the report goes is refused before the first read, and stays.
  mkfifo "$work/piped.n64.txt"
  run 1 --device "$dev" dump "$work/piped.n64" --rom-size "$size" --report
  has "$work/piped.n64.txt is not a regular file."
  [ -p "$work/piped.n64.txt" ] || fail "the FIFO at the report's path was replaced"
  [ -e "$work/piped.n64" ] && fail "a dump whose report cannot be written was read"
  ;;

bit_flips) # EMULATOR WITH_EMULATOR ROM: the two reads differ, nothing is written
  emu=$1 with=$2 rom=$3 size=$(stat -c %s "$3")
  flips=(--rom "$rom" --reboot-delay 0 --bit-flips 1048576 --seed 5)
  # Two plain dumps on a fresh device see exactly the two reads a dump
  # read twice sees: the flips follow the bytes served.
  export cli work size
  "$with" "$emu" "${flips[@]}" -- bash -c '
    for n in 1 2; do "$cli" --device "$N64_EMU_MOUNT" dump "$work/pass$n.n64" --rom-size "$size" >/dev/null || exit 1; done' ||
    fail "the plain dumps failed"
  count=$(cmp -l "$work/pass1.n64" "$work/pass2.n64" | wc -l)
  first=$(cmp "$work/pass1.n64" "$work/pass2.n64" | sed -n 's/.* byte \([0-9]*\),.*/\1/p')
  [ "$count" -gt 0 ] || fail "the two reads agree"
  want=$(printf 'Second read differs in %d bytes, first at 0x%X: clean the contacts and dump again.' "$count" "$((first - 1))")
  echo "an earlier dump" >"$work/game.n64"
  "$with" "$emu" "${flips[@]}" -- bash -c '
    "$cli" --device "$N64_EMU_MOUNT" dump "$work/game.n64" --rom-size "$size" --verify --report >"$work/out" 2>"$work/err"'
  status=$?
  [ "$status" = 1 ] || fail "a dump whose reads differ exited $status"
  has "$want"
  [ "$(cat "$work/game.n64")" = "an earlier dump" ] || fail "the earlier file was changed"
  [ -e "$work/game.n64.txt" ] && fail "a report of a dump that failed"
  extra=$(find "$work" -maxdepth 1 -type f ! -name '*.n64' ! -name out ! -name err)
  [ -z "$extra" ] || fail "left behind: $extra"
  ;;

orders) # ROM: verify in the three byte orders, convert-rom round trips and refusals
  rom=$1
  run 0 convert-rom "$rom" "$work/game.v64" --order v64
  has "Converted $rom (z64) to $work/game.v64 (v64): $(stat -c %s "$rom") bytes."
  run 0 convert-rom "$work/game.v64" "$work/game.n64" --order n64
  run 0 convert-rom "$work/game.n64" "$work/back.z64" --order z64
  cmp -s "$rom" "$work/back.z64" || fail "z64 -> v64 -> n64 -> z64 is not the image"
  cmp -s "$rom" "$work/game.v64" && fail "the v64 copy is the image as it was"
  [ "$(head -c 4 "$work/game.v64" | od -An -tx1 | tr -d ' ')" = 37804012 ] || fail "v64 first word"
  [ "$(head -c 4 "$work/game.n64" | od -An -tx1 | tr -d ' ')" = 40123780 ] || fail "n64 first word"
  for file in "$rom" "$work/game.v64" "$work/game.n64"; do
    run 0 verify "$file"
    tail -n +2 "$work/out" >"$work/verdict.$(basename "$file")"
  done
  head -1 "$work/out" | grep -qx "Byte order: n64 (little-endian words); judged in the cartridge's order." || fail "n64 not named"
  cmp -s "$work/verdict.$(basename "$rom")" "$work/verdict.game.v64" || fail "v64 verdict differs"
  cmp -s "$work/verdict.$(basename "$rom")" "$work/verdict.game.n64" || fail "n64 verdict differs"
  grep -qx "Header checksum OK (CIC 6102)." "$work/verdict.game.n64" || fail "n64 image not judged in the cartridge's order"
  run 0 verify "$work/game.v64" --report
  [ "$(value "byte order" "$work/game.v64.txt")" = "v64 (byte-swapped)" ] || fail "report byte order"
  [ "$(value "device label" "$work/game.v64.txt")" = "none (judged from the file)" ] || fail "report device"
  [ "$(value sha1 "$work/game.v64.txt")" = "$(sha1sum "$rom" | cut -d' ' -f1)" ] || fail "report sha1 of the cartridge order"
  # A first word of no order: verify judges it as it stands, convert-rom refuses.
  head -c 4096 /dev/zero >"$work/zeros.bin"
  run 0 verify "$work/zeros.bin"
  has "Byte order: unknown (the first word is 00 00 00 00, which no ROM starts with); judged as it stands."
  run 1 convert-rom "$work/zeros.bin" "$work/zeros.z64" --order z64
  grep -qF "matches no ROM byte order; nothing was written." "$work/err" || fail "no refusal of an unknown order"
  [ -e "$work/zeros.z64" ] && fail "a refused conversion left a file"
  # Outputs that are not regular files are refused and left as they are.
  mkfifo "$work/fifo.n64" "$work/fifo.z64.txt"
  run 1 convert-rom "$rom" "$work/fifo.n64" --order n64
  grep -qxF "$work/fifo.n64 is not a regular file." "$work/err" || fail "convert-rom to a FIFO: $(tr '\n' '|' <"$work/err")"
  cp "$rom" "$work/fifo.z64"
  run 1 verify "$work/fifo.z64" --report
  grep -qxF "$work/fifo.z64.txt is not a regular file." "$work/err" || fail "a report to a FIFO: $(tr '\n' '|' <"$work/err")"
  [ -p "$work/fifo.n64" ] && [ -p "$work/fifo.z64.txt" ] || fail "a FIFO was replaced by a file"
  run 2 convert-rom "$rom" "$work/x.z64" --order abc
  run 2 convert-rom "$rom" "$work/x.z64"
  run 1 verify "$work/missing.z64"
  ;;

dat) # ROM: import, its name in verify and dump verdicts, refusals that keep it, show and remove
  rom=$1 size=$(stat -c %s "$1")
  run 0 dat show
  grep -q "^No DAT is imported" "$work/out" || fail "dat show without an import"
  dat_for "E2E Cartridge (USA)" "$rom" >"$work/good.dat"
  run 0 dat import "$work/good.dat"
  has "Imported $work/good.dat." "Name: Test - Nintendo 64 (BigEndian)" "Version: 20270102" "Entries: 1"
  # Kept in the program's own folder, beside the backups.
  [ -f "$XDG_DATA_HOME/n64dumper/catalogue.dat" ] || fail "the DAT is not in $XDG_DATA_HOME/n64dumper: $(find "$XDG_DATA_HOME")"
  run 0 verify "$rom"
  has "Known-good dump: E2E Cartridge (USA) (imported DAT, 1 entries)"
  run 0 --device "$dev" dump "$work/game.n64" --rom-size "$size"
  has "Known-good dump: E2E Cartridge (USA) (imported DAT, 1 entries)"
  # Another size for the same CRC32 and SHA-1: not this image.
  sed "s/size=\"$size\"/size=\"$((size * 2))\"/" "$work/good.dat" >"$work/sized.dat"
  run 0 dat import "$work/sized.dat"
  run 0 verify "$rom"
  has "CRC32 not found in the imported DAT (1 entries) or the built-in catalogue."
  run 0 dat import "$work/good.dat"
  # Malformed XML, and an XML file that is no DAT: refused with the line, the import kept.
  head -n 9 "$work/good.dat" >"$work/broken.dat"
  printf '<html>\n<body>not a catalogue</body>\n</html>\n' >"$work/page.xml"
  for bad in broken.dat page.xml; do
    run 1 dat import "$work/$bad"
    grep -q "^$work/$bad: line [0-9]*: " "$work/err" || fail "$bad: no line in: $(tr '\n' '|' <"$work/err")"
  done
  grep -qF "page.xml: line 1: not a DAT: the file's element is <html>, not <datafile>" "$work/err" || fail "page.xml reason"
  # A device or a FIFO is no DAT: refused before it is read (it would never end).
  mkfifo "$work/fifo.dat"
  for bad in /dev/zero "$work/fifo.dat"; do
    timeout 10 "$cli" dat import "$bad" >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" = 1 ] || fail "dat import $bad exited $status"
    grep -qF "$bad is not a regular file." "$work/err" || fail "dat import $bad: $(tr '\n' '|' <"$work/err")"
  done
  run 0 dat show
  has "Entries: 1" "Name: Test - Nintendo 64 (BigEndian)"
  run 0 dat remove
  run 0 verify "$rom"
  has "CRC32 not found in the catalogue."
  run 1 dat remove
  run 2 dat frobnicate
  run 2 dat import
  ;;

*)
  fail "unknown case"
  ;;
esac
exit $((failures > 0))
