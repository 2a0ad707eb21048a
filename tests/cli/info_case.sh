#!/usr/bin/env bash
# Runs `n64dumper-cli --device DIR info` and compares its stdout and exit
# status with the expected ones:
#   info_case.sh CLI STATUS EXPECTED_STDOUT_FILE
# DIR is the emulator mount (N64_EMU_MOUNT, set by with_emulator.sh), or an
# empty folder when no emulator runs.
set -uo pipefail
cli=$1 status=$2 expected=$3
dir=${N64_EMU_MOUNT:-}
empty=""
if [ -z "$dir" ]; then
  empty=$(mktemp -d "${TMPDIR:-/tmp}/n64cli.XXXXXX")
  dir=$empty
fi
out=$(mktemp "${TMPDIR:-/tmp}/n64cli-out.XXXXXX")
if [ -n "$empty" ]; then # device locks apart from other runs' fake drives (see cli_ops_case.sh)
  mkdir -m 700 "$empty.run" && export XDG_RUNTIME_DIR=$empty.run
fi
"$cli" --device "$dir" info >"$out"
got=$?
fail=0
if [ "$got" != "$status" ]; then
  echo "FAIL: exit status $got, expected $status" >&2
  fail=1
fi
# The drive line names the mount, which differs every run.
if ! sed "s|@DRIVE@|$dir|" "$expected" | diff -u - "$out" >&2; then
  echo "FAIL: stdout differs from $expected" >&2
  fail=1
fi
rm -f "$out"
[ -n "$empty" ] && rm -rf "$empty" "$empty.run"
exit $fail
