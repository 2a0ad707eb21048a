#!/usr/bin/env bash
# Two n64dumper-cli processes on one emulator mount (with_emulator.sh sets
# N64_EMU_MOUNT): while one holds the device, the other is refused before it
# sends anything, and the first ends as if it had been alone.
#   two_programs.sh CLI CASE
#   update_first: a firmware update runs; a save read, Info and a second
#                 update are refused (with a restart delay, some land while
#                 the device is restarting and its drive answers nothing)
#   dump_first:   a dump runs at a USB rate; an update is refused
set -uo pipefail
cli=$1 case=$2
dev=$N64_EMU_MOUNT
work=$(mktemp -d "${TMPDIR:-/tmp}/n64two.XXXXXX")
first=""
trap '[ -n "$first" ] && kill "$first" 2>/dev/null; wait; rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data # the device locks go to with_emulator.sh's runtime folder
source "$(dirname "$0")/cli_case_lib.sh"
busy="The device is busy with another program."

# Starts the first program in the background and waits for LINE in its output.
start_first() {
  local line=$1
  shift
  "$cli" --device "$dev" "$@" >"$work/first.out" 2>"$work/first.err" &
  first=$!
  for _ in $(seq 200); do grep -qF -- "$line" "$work/first.out" && return; sleep 0.05; done
  fail "the first program never printed '$line': $(tr '\n' '|' <"$work/first.out")"
}

# refused NAME ARGS...: the second program exits 1 with the busy line and writes no file.
refused() {
  local name=$1
  shift
  "$cli" --device "$dev" "$@" >"$work/$name.out" 2>"$work/$name.err"
  local status=$?
  [ "$status" = 1 ] || fail "$name exited $status, expected 1"
  grep -qxF "$busy" "$work/$name.out" || fail "$name not refused: $(tr '\n' '|' <"$work/$name.out")"
}

# The first program's exit status and last line.
first_ends() {
  wait "$first"
  local status=$?
  first=""
  [ "$status" = 0 ] || fail "the first program exited $status: $(tr '\n' '|' <"$work/first.out")"
  [ "$(tail -1 "$work/first.out")" = "$1" ] || fail "the first program ended with '$(tail -1 "$work/first.out")'"
}

case $case in
update_first)
  start_first "System reboot, please wait 5 s...." update
  refused read_save read-save "$work/s.sav" --save-type sram --save-size "32 K"
  [ -e "$work/s.sav" ] && fail "a refused save read left a file"
  refused info info
  refused update update
  first_ends "Update firmware successful."
  ;;
dump_first)
  start_first "Start dump rom..." dump "$work/game.n64" --rom-size "64 Mbit"
  refused update update
  first_ends "Saved $work/game.n64: header checksum OK; not in the catalogue."
  cmp -s "$work/game.n64" "$3" || fail "the dump differs from the image"
  ;;
*)
  fail "unknown case"
  ;;
esac
exit $((failures > 0))
