#!/usr/bin/env bash
# Cartridge operations through n64dumper-cli against the emulator mounted by
# with_emulator.sh (N64_EMU_MOUNT, N64_EMU_DIR):
#   cli_ops_case.sh CLI CASE [ARGS...]
# Each case runs the CLI with --device, then checks its exit status, its log
# lines, the files it wrote and the emulator's save file.
set -uo pipefail
cli=$1 case=$2
shift 2
dev=${N64_EMU_MOUNT:-}
work=$(mktemp -d "${TMPDIR:-/tmp}/n64ops.XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data # the save backups land here
# A runtime folder of its own also without with_emulator.sh: a folder named as
# the device shares its file system's id with other runs' fake drives, whose
# device locks would make it look busy.
[ -n "${N64_EMU_MOUNT:-}" ] || { mkdir -m 700 "$work/run" && export XDG_RUNTIME_DIR=$work/run; }
backups="$work/data/n64dumper/backups"
source "$(dirname "$0")/cli_case_lib.sh"

same() { cmp -s "$1" "$2" || fail "$1 differs from $2"; }

# No leftover temporary files beside an output.
clean_folder() {
  local extra
  extra=$(find "$1" -maxdepth 1 -type f ! -name '*.n64' ! -name '*.sav' ! -name 'out' ! -name 'err' | head -3)
  [ -z "$extra" ] || fail "left behind: $extra"
}

# stop_at PATTERN DELAY SIGNAL STATUS ARGS...: runs the CLI, sends SIGNAL DELAY
# seconds after a line matching PATTERN, checks the exit status.
stop_at() {
  local pattern=$1 delay=$2 signal=$3 want=$4
  shift 4
  "$cli" "$@" >"$work/out" 2>"$work/err" &
  local pid=$!
  for _ in $(seq 200); do grep -q "$pattern" "$work/out" && break; sleep 0.05; done
  sleep "$delay"
  kill -"$signal" "$pid"
  wait "$pid"
  local got=$?
  [ "$got" = "$want" ] || fail "stopped by SIG$signal: exited $got, expected $want: $(tr '\n' '|' <"$work/out")"
}

newest_backup() { ls -t "$backups"/*.sav 2>/dev/null | head -1; }

case $case in
dump) # ROM SIZE: the dump equals the image byte for byte
  rom=$1 size=$2
  run 0 --device "$dev" dump "$work/game.n64" --rom-size "$size"
  has "Reading data from ROM to file:" "Start dump rom..." "Dump rom finish."
  grep -qE "^Read $(stat -c %s "$rom") bytes in [0-9.]+ s \([0-9.]+ MiB/s\)$" "$work/out" || fail "no rate line"
  same "$rom" "$work/game.n64"
  # The verdict: checksums of the image, no catalogue row, a sound header.
  # gzip's trailer holds the CRC32 of its input, low byte first.
  crc=$(gzip -c "$rom" | tail -c 8 | od -An -tx4 -N4 --endian=little | tr -d ' ' | tr a-f A-F)
  sums="CRC32 $crc  MD5 $(md5sum "$rom" | cut -d' ' -f1)  SHA-1 $(sha1sum "$rom" | cut -d' ' -f1)"
  sums+="  SHA-256 $(sha256sum "$rom" | cut -d' ' -f1)"
  grep -qxF "$sums" "$work/out" || fail "no checksum line '$sums'"
  has "CRC32 not found in the catalogue." "Header checksum OK (CIC 6102)."
  grep -q "^Warning" "$work/out" && fail "a warning for a dump of the right size"
  clean_folder "$work"
  ;;

dump_oversized) # ROM: dumped at twice its size, the verdict says so
  rom=$1
  run 0 --device "$dev" dump "$work/game.n64" --rom-size $(($(stat -c %s "$rom") * 2))
  has "Header checksum OK (CIC 6102)." \
    "Warning: the last quarter of the image is open bus: the ROM size chosen was too big."
  ;;

sram) # read and write round trips, backups, verify on and off, refusals
  save=$N64_EMU_DIR/cart.sav
  head -c 32768 /dev/urandom >"$work/a.sav"
  head -c 32768 /dev/urandom >"$work/b.sav"
  run 0 write-save "$work/a.sav" --save-type sram --save-size "32 K" --device "$dev"
  has "Read file :$work/a.sav" "Read 32768 Bytes" "Start write save..." "Write save finish."
  grep -q "^Verify" "$work/out" && fail "verified without --verify"
  same "$work/a.sav" "$save"
  first=$(newest_backup)
  [ -n "$first" ] && cmp -s "$first" <(head -c 32768 /dev/zero) || fail "first backup is not the blank SRAM"
  grep -qxF "Backup of the cartridge's save: $first" "$work/out" || fail "backup path not logged"
  run 0 --device "$dev" write-save "$work/b.sav" --save-type sram --save-size 0x8000 --verify
  has "Verify OK."
  same "$work/b.sav" "$save"
  same "$work/a.sav" "$(newest_backup)"
  run 0 --device "$dev" read-save "$work/r.sav" --save-type sram --save-size 32768
  has "Start dump save..." "Dump save finish."
  same "$work/b.sav" "$work/r.sav"
  # A longer file gives its first bytes; a shorter one is refused.
  cat "$work/a.sav" "$work/b.sav" >"$work/long.sav"
  run 0 --device "$dev" write-save "$work/long.sav" --save-type sram --save-size "32 K"
  same "$work/a.sav" "$save"
  head -c 1000 "$work/b.sav" >"$work/short.sav"
  run 1 --device "$dev" write-save "$work/short.sav" --save-type sram --save-size "32 K"
  has "Read File error." "$work/short.sav is 1000 bytes; the save needs 32768 bytes."
  run 1 --device "$dev" write-save "$work/none.sav" --save-type sram --save-size "32 K"
  has "Open File error." "No such file or directory"
  same "$work/a.sav" "$save"
  # A size that does not fit the type is a usage error.
  run 2 --device "$dev" read-save "$work/f.sav" --save-type flashram --save-size "32 K"
  has_err "n64dumper-cli: A FlashRAM save is 131072 bytes; the RAM size that fits FLASH RAM is 128 K."
  run 2 --device "$dev" read-save "$work/e.sav" --save-type eeprom --save-size "32 K"
  has_err "n64dumper-cli: An EEPROM save is 512 or 2048 bytes; the RAM sizes that fit EEP are 512 B and 2 K."
  [ -e "$work/f.sav" ] || [ -e "$work/e.sav" ] && fail "a refused read left a file"
  ;;

flashram) # write with and without verify, backups of the whole chip, read back
  save=$N64_EMU_DIR/cart.fla
  head -c 131072 /dev/urandom >"$work/a.sav"
  head -c 131072 /dev/urandom >"$work/b.sav"
  run 0 --device "$dev" write-save "$work/a.sav" --save-type flashram --save-size "128 K" --verify
  has "n64.nut: FlashRAM MX29L1100, 131072 bytes at 0x08000000" \
    "n64.nut: FlashRAM MX29L1100, writing 131072 bytes in 1024 pages" "Write save finish." "Verify OK."
  same "$work/a.sav" "$save"
  cmp -s "$(newest_backup)" <(head -c 131072 /dev/zero | tr '\0' '\377') || fail "backup is not the erased chip"
  run 0 --device "$dev" write-save "$work/b.sav" --save-type flashram --save-size 131072
  grep -q "^Verify" "$work/out" && fail "verified without --verify"
  same "$work/b.sav" "$save"
  same "$work/a.sav" "$(newest_backup)"
  run 0 --device "$dev" read-save "$work/r.sav" --save-type flashram --save-size "1 Mbit"
  has "Start dump save..." "Dump save finish."
  grep -qE "^Read 131072 bytes in [0-9.]+ s \([0-9.]+ MiB/s\)$" "$work/out" || fail "no rate line"
  same "$work/b.sav" "$work/r.sav"
  ;;

flashram_stuck) # the first erase never ends: a bounded wait, nothing changed
  save=$N64_EMU_DIR/cart.fla
  head -c 131072 /dev/urandom >"$work/a.sav"
  run 1 --device "$dev" write-save "$work/a.sav" --save-type flashram --save-size "128 K"
  has "AN ERROR HAS OCCURED [FlashRAM did not finish erasing (status 11118002).]"
  [ -e "$save" ] && fail "a chip that never finished changed the save file"
  [ -n "$(newest_backup)" ] || fail "no backup before the write"
  ;;

flashram_absent) # an SRAM cartridge taken for FlashRAM: refused before any erase
  save=$N64_EMU_DIR/cart.sav
  head -c 131072 /dev/urandom >"$work/a.sav"
  run 1 --device "$dev" write-save "$work/a.sav" --save-type flashram --save-size "128 K"
  has "AN ERROR HAS OCCURED [No FlashRAM answers (ID read as 00000000 00000000).]" \
    "Could not read the cartridge's save for a backup; nothing was written."
  grep -q "^Start write save" "$work/out" && fail "a write began without a FlashRAM"
  [ -e "$save" ] && fail "the SRAM changed"
  run 1 --device "$dev" read-save "$work/r.sav" --save-type flashram --save-size "128 K"
  has "AN ERROR HAS OCCURED [No FlashRAM answers (ID read as 00000000 00000000).]"
  [ -e "$work/r.sav" ] && fail "a failed read left a file"
  ;;

flashram_cancel) # Ctrl+C while pages are programmed: the write stops between pages
  save=$N64_EMU_DIR/cart.fla
  head -c 131072 /dev/urandom >"$work/a.sav"
  "$cli" --device "$dev" write-save "$work/a.sav" --save-type flashram --save-size "128 K" >"$work/out" 2>"$work/err" &
  pid=$!
  for _ in $(seq 200); do grep -q "^Start write save" "$work/out" && break; sleep 0.05; done
  sleep 0.5
  kill -INT "$pid"
  wait "$pid"
  [ $? = 130 ] || fail "a write stopped by SIGINT did not exit 130"
  has "Operation cancelled."
  grep -q "^The cartridge's save may now be partly written. The old save is in $backups/" "$work/out" ||
    fail "no word of the partly written save and its backup"
  grep -q "^Write save finish" "$work/out" || fail "the script did not stop at once: $(tr '\n' '|' <"$work/out")"
  [ -e "$save" ] || fail "nothing was written before the cancel"
  cmp -s "$work/a.sav" "$save" && fail "the whole save was written despite the cancel"
  ;;

eeprom) # SIZE: round trip through the EEPROM blocks, the emulator's save file follows
  size=$1
  save=$N64_EMU_DIR/cart.eep
  head -c "$size" /dev/urandom >"$work/a.sav"
  run 0 --device "$dev" write-save "$work/a.sav" --save-type eeprom --save-size "$size" --verify
  has "Verify OK."
  same "$work/a.sav" "$save"
  cmp -s "$(newest_backup)" <(head -c "$size" /dev/zero | tr '\0' '\377') || fail "backup is not the erased EEPROM"
  run 0 --device "$dev" read-save "$work/r.sav" --save-type eeprom --save-size "$size"
  same "$work/a.sav" "$work/r.sav"
  # A second write within the same second keeps both backups apart.
  head -c "$size" /dev/urandom >"$work/b.sav"
  run 0 --device "$dev" write-save "$work/b.sav" --save-type eeprom --save-size "$size"
  same "$work/b.sav" "$save"
  same "$work/a.sav" "$(newest_backup)"
  [ "$(ls "$backups" | wc -l)" = 2 ] || fail "expected two backups: $(ls "$backups")"
  ;;

verify_fails) # a 2048-byte write into a 512-byte EEPROM: blocks 1-3 never stick
  head -c 2048 /dev/zero >"$work/a.sav"
  run 1 --device "$dev" write-save "$work/a.sav" --save-type eeprom --save-size 2048 --verify
  has "Verify failed at offset 512."
  ;;

fault) # a dump that fails part-way keeps the existing file and leaves no other
  echo "an earlier dump" >"$work/game.n64"
  run 1 --device "$dev" dump "$work/game.n64" --rom-size "64 Mbit"
  has "AN ERROR HAS OCCURED [device read error]" \
    "The device stopped answering after 1048576 bytes. Check that it is plugged in and its drive is mounted, then try again." \
    "Dump rom finish."
  [ "$(cat "$work/game.n64")" = "an earlier dump" ] || fail "the existing file was changed"
  run 1 --device "$dev" dump "$work/new.n64" --rom-size "64 Mbit"
  [ -e "$work/new.n64" ] && fail "a failed dump left a file"
  clean_folder "$work"
  ;;

cancel) # SIGNAL STATUS: Ctrl+C (or SIGTERM) mid-dump at a USB rate
  signal=$1 status=$2
  stop_at "^Start dump rom" 0.5 "$signal" "$status" --device "$dev" dump "$work/game.n64" --rom-size "64 Mbit"
  [ "$(tail -1 "$work/out")" = "Operation cancelled." ] || fail "last line: $(tail -1 "$work/out")"
  [ -e "$work/game.n64" ] && fail "a cancelled dump left a file"
  clean_folder "$work"
  ;;

write_stopped) # SIGNAL STATUS: a 4-block EEPROM write stopped after its first block, at 2 KiB/s
  signal=$1 status=$2
  save=$N64_EMU_DIR/cart.eep
  head -c 2048 /dev/urandom >"$work/new.sav"
  stop_at "^Start write save" 0.7 "$signal" "$status" --device "$dev" write-save "$work/new.sav" \
    --save-type eeprom --save-size 2048
  backup=$(newest_backup)
  [ -n "$backup" ] || fail "no backup"
  tail -2 "$work/out" >"$work/last"
  quoted=$backup
  case $backup in *[!A-Za-z0-9/._:+,@=-]*) quoted="'$backup'" ;; esac
  printf '%s\n' "Operation cancelled." "The cartridge's save may now be partly written. The old save is in $backup; \
write it back with Write RAM (n64dumper-cli write-save $quoted --save-type eeprom --save-size 2048)." |
    cmp -s - "$work/last" || fail "last lines: $(tr '\n' '|' <"$work/last")"
  cmp -s "$save" "$work/new.sav" && fail "the whole save was written"
  cmp -s "$save" "$backup" && fail "nothing was written"
  # The command the last line gives, as it stands, puts the old save back.
  restore=$(sed -n 's/.*(n64dumper-cli \(write-save .*\))\.$/\1/p' "$work/last")
  eval "run 0 --device \"\$dev\" $restore"
  same "$backup" "$save"
  ;;

write_stopped_before) # SIGNAL STATUS: a write stopped during its backup leaves the save as it was
  signal=$1 status=$2
  save=$N64_EMU_DIR/cart.eep
  head -c 2048 /dev/urandom >"$work/new.sav"
  stop_at "^Reading the cartridge's save for the backup" 0.3 "$signal" "$status" --device "$dev" write-save "$work/new.sav" \
    --save-type eeprom --save-size 2048
  [ "$(tail -1 "$work/out")" = "Operation cancelled." ] || fail "last line: $(tail -1 "$work/out")"
  grep -q "Start write save" "$work/out" && fail "the write started"
  # The emulator makes its save file at the first change.
  [ -e "$save" ] && fail "the save changed: $(od -An -tx1 -N16 "$save")"
  ;;

hostile) # mapper scripts that misbehave (hostile/): each run fails, says why and passes off nothing
  ulimit -n 256 # so that a script that opens files runs out of them soon
  shipped=$(dirname "$cli")/mapper/n64.nut
  mkdir -p "$work/bin/mapper"
  cp "$cli" "$work/bin/"
  cli=$work/bin/$(basename "$cli")
  # with PIECE STATUS LINE ARGS...: the shipped script with PIECE's functions in
  # place of its own; the run exits STATUS and shows LINE.
  with() {
    local piece=$1 status=$2 line=$3
    shift 3
    cat "$shipped" "$(dirname "$0")/hostile/$piece.nut" >"$work/bin/mapper/n64.nut"
    run "$status" --device "$dev" "$@"
    has "$line"
  }
  with grows_without_end 1 "AN ERROR HAS OCCURED [not enough memory]" dump "$work/g.n64" --rom-size 1M
  with recurses_without_end 1 \
    "The script's calls nested too deeply (a function that calls itself without end?), so it was stopped." \
    dump "$work/r.n64" --rom-size 1M
  [ "$(wc -l <"$work/out")" -lt 20 ] || fail "a call stack a million frames deep was printed"
  with suspends 1 "The script called suspend() in cpu_dump; nothing resumes it, so the operation stopped there." \
    dump "$work/s.n64" --rom-size 1M
  with holds_every_file 1 \
    "AN ERROR HAS OCCURED [too many open files (the script holds every file the program may open)]" \
    dump "$work/f.n64" --rom-size 1M
  with one_byte_reads 1 "The script delivered 32 of 32768 bytes." read-save "$work/o.sav" --save-type sram --save-size 32K
  [ -n "$(ls "$work"/*.n64 "$work"/*.sav 2>/dev/null)" ] && fail "a failed read left a file"
  head -c 32768 /dev/urandom >"$work/new.sav"
  before=$(cksum <"$N64_EMU_DIR/cart.sav")
  with sends_nothing 1 "The script sent 0 of 32768 bytes." write-save "$work/new.sav" --save-type sram --save-size 32K
  grep -q "partly written" "$work/out" && fail "a write that sent nothing says the save may be partly written"
  [ "$(cksum <"$N64_EMU_DIR/cart.sav")" = "$before" ] || fail "a write that sent nothing changed the save"
  with sends_half 1 "The script sent 16384 of 32768 bytes." write-save "$work/new.sav" --save-type sram --save-size 32K
  grep -q "^The cartridge's save may now be partly written" "$work/out" || fail "a half-sent save is not called partly written"
  ;;

no_device) # no emulator: a folder that is no dumper, a missing script, the usage
  empty=$work/empty
  mkdir "$empty"
  run 1 --device "$empty" dump "$work/game.n64" --rom-size "64 Mbit"
  has "Reading data from ROM to file:" "Can not found device."
  [ -e "$work/game.n64" ] && fail "no device, yet a file"
  # An output that cannot be written is refused before the device is looked for.
  for target in "$work/missing/game.n64" "$work"; do
    run 1 --device "$empty" dump "$target" --rom-size "64 Mbit"
    grep -q "^Cannot write $target: " "$work/out" || fail "'$target' not refused up front: $(tr '\n' '|' <"$work/out")"
  done
  # Sizes that do not fit the save type: usage errors, found before the device is looked for.
  run 2 --device "$empty" read-save "$work/s.sav" --save-type sram --save-size 511
  has_err "n64dumper-cli: An SRAM save is larger than 2048 bytes; the RAM sizes that fit SRAM are 8 K, 16 K, 32 K, 64 K and 128 K."
  run 2 --device "$empty" write-save "$work/s.sav" --save-type eeprom --save-size 1024
  has_err "n64dumper-cli: An EEPROM save is 512 or 2048 bytes; the RAM sizes that fit EEP are 512 B and 2 K."
  run 1 --device "$empty" read-save "$work/missing/s.sav" --save-type sram --save-size "32 K"
  grep -q "^Cannot write $work/missing/s.sav: no folder $work/missing$" "$work/out" || fail "save target not refused"
  mkdir "$work/bin"
  cp "$cli" "$work/bin/"
  cli=$work/bin/$(basename "$cli")
  run 1 --device "$empty" read-save "$work/s.sav" --save-type sram --save-size "32 K"
  has "Not exists script file :" "$work/bin/mapper/n64.nut"
  run 0 --help
  for command in info dump read-save write-save update; do
    grep -q "^  $command" "$work/out" || fail "--help does not document $command"
  done
  # Without --rom-size the size comes from the cartridge, so no device is a failure.
  run 1 --device "$empty" dump "$work/game.n64"
  has "Can not found dump device."
  run 2 dump "$work/game.n64" --rom-size lots
  run 2 frobnicate
  ;;

*)
  fail "unknown case"
  ;;
esac
exit $((failures > 0))
