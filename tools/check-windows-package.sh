#!/usr/bin/env bash
# The Windows package, built and tested end to end under wine: builds Qt for
# Windows when this machine's cache lacks it (tools/build-qt-windows.sh, once;
# later runs reuse it), the package (tools/windows-package.sh), then runs
# tests/windows/wine_e2e.sh against the native device emulator.
#   tools/check-windows-package.sh [BIN_DIR]    default build/bin
set -euo pipefail
cd "$(dirname "$0")/.."

bin=${1:-build/bin}
for program in n64-device-emu n64-make-rom; do
  [ -x "$bin/$program" ] || { echo "check-windows-package: $bin/$program is not built" >&2; exit 1; }
done

start=$SECONDS
./tools/windows-package.sh >build/windows-package.log 2>&1 ||
  { tail -n 40 build/windows-package.log >&2; echo "check-windows-package: the package could not be built (log: build/windows-package.log)" >&2; exit 1; }
zip=$(tail -n 2 build/windows-package.log | head -n 1)
setup=$(tail -n 1 build/windows-package.log)
echo "check-windows-package: $zip and $setup built in $(( SECONDS - start )) s"
tests/windows/wine_e2e.sh "$zip" "$bin" "$setup"
