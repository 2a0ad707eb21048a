#!/usr/bin/env bash
# Builds the installed programs twice, from two copies of the sources in
# folders of different names and depths, and checks that the programs are
# the same byte for byte: no path of a source or build folder, nor a file's
# time, reaches them. The build date (the window's title) is fixed through
# SOURCE_DATE_EPOCH, as a package build does.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/n64repro.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
export SOURCE_DATE_EPOCH=1798000000
programs=(n64dumper n64dumper-cli n64-device-emu n64-make-rom)

# copy DEST: the tracked files of the working tree as they stand.
copy() {
  mkdir -p "$1"
  git ls-files -z | xargs -0 cp --parents -t "$1"
}
copy "$tmp/a"
copy "$tmp/another/deeper/source"
for src in "$tmp/a" "$tmp/another/deeper/source"; do
  cmake -S "$src" -B "$src/out" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DN64_BUILD_TESTS=OFF >/dev/null
  cmake --build "$src/out" -j "$jobs" --target "${programs[@]}" >"$src/build.log" 2>&1 ||
    { cat "$src/build.log" >&2; exit 1; }
done
status=0
for program in "${programs[@]}"; do
  if cmp -s "$tmp/a/out/bin/$program" "$tmp/another/deeper/source/out/bin/$program"; then
    echo "same: $program"
  else
    echo "FAIL: $program differs between two builds in other folders" >&2
    status=1
  fi
done
exit $status
