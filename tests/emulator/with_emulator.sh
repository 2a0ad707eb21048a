#!/usr/bin/env bash
# Runs a command against a freshly mounted device emulator:
#   with_emulator.sh EMULATOR [emulator options...] -- COMMAND [args...]
# The emulator is mounted at a temporary folder; "@TMP@" in its options stands
# for that temporary folder (for save files). COMMAND sees N64_EMU_MOUNT (the
# mount point), N64_EMU_DIR (the temporary folder), N64_EMU_PID and
# XDG_RUNTIME_DIR (a private folder inside the temporary one). The mount
# is always taken down afterwards, also when the command fails or kills the
# emulator. A missing /dev/fuse is a failure, never a skip.
set -uo pipefail

if [ $# -lt 3 ]; then
  echo "usage: $0 EMULATOR [options...] -- COMMAND [args...]" >&2
  exit 2
fi
emulator=$1
shift
tmp=$(mktemp -d "${TMPDIR:-/tmp}/n64emu.XXXXXX")
tmp=$(cd "$tmp" && pwd -P)  # as the mount table names it
emu_args=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  emu_args+=("${1//@TMP@/$tmp}")
  shift
done
shift  # the "--"

if [ ! -c /dev/fuse ]; then
  echo "FAIL: /dev/fuse is missing: the device emulator cannot be mounted (load the fuse module or run the container with --device /dev/fuse)" >&2
  rm -rf "$tmp"
  exit 1
fi

mnt="$tmp/mnt"
mkdir -p "$mnt"
emu_pid=""

is_mounted() {
  # Field 5 of mountinfo is the mount point (spaces would be escaped; ours has none).
  awk -v m="$mnt" '$5 == m { found = 1 } END { exit !found }' /proc/self/mountinfo
}

cleanup() {
  if is_mounted; then
    fusermount3 -u "$mnt" 2>/dev/null || fusermount3 -u -z "$mnt" 2>/dev/null || umount -l "$mnt" 2>/dev/null
  fi
  if [ -n "$emu_pid" ] && kill -0 "$emu_pid" 2>/dev/null; then
    kill -TERM "$emu_pid" 2>/dev/null
    for _ in $(seq 50); do kill -0 "$emu_pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$emu_pid" 2>/dev/null
  fi
  wait 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

"$emulator" "$mnt" "${emu_args[@]}" &
emu_pid=$!

# Up to 30 s: a loaded machine can hold the emulator's start for seconds.
for _ in $(seq 600); do
  is_mounted && break
  if ! kill -0 "$emu_pid" 2>/dev/null; then
    echo "FAIL: the emulator exited before mounting $mnt" >&2
    exit 1
  fi
  sleep 0.05
done
if ! is_mounted; then
  echo "FAIL: $mnt was not mounted within 30 seconds" >&2
  exit 1
fi

# The client's device locks go into a runtime folder of this run's own, shared
# by every program the command starts.
mkdir -m 700 "$tmp/run"
XDG_RUNTIME_DIR=$tmp/run N64_EMU_MOUNT=$mnt N64_EMU_DIR=$tmp N64_EMU_PID=$emu_pid "$@"
status=$?
exit $status
