#!/usr/bin/env bash
# The bash completion of n64dumper-cli against a program:
#   completion_case.sh COMPLETION_FILE CLI WORK_DIR
# Each case completes the last word of a command line and checks the offers.
set -uo pipefail
completion=$1 cli=$(realpath "$2") work=$3
# shellcheck source=/dev/null
source "$completion"
mkdir -p "$work/saves" && touch "$work/saves/game.sav"
cd "$work" || exit 1
failures=0

# offers "WANTED" WORD...: completing the words offers exactly WANTED (sorted, space-separated).
offers() {
  local wanted=$1
  shift
  COMP_WORDS=("$cli" "$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _n64dumper_cli
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | tr '\n' ' ')
  if [ "${got% }" != "$wanted" ]; then
    echo "FAIL: '$*' offers '${got% }', expected '$wanted'"
    failures=$((failures + 1))
  fi
}

offers "dat dump" d
offers "dump" du
offers "read-save" --device /mnt rea
offers "--rom-size" dump game.n64 --ro
offers "--save-size --save-type" read-save x --save-
offers "eeprom flashram sram" write-save x --save-type ""
offers "sra srm" read-save x --format s
offers "saves" --device sav
offers "saves/game.sav" read-save saves/g
offers "" dump x --rom-size ""
exit $((failures > 0))
