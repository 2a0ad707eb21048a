#!/usr/bin/env bash
# Installs the Debian packages that building, testing and the demo need,
# skipping those already present. Runs apt-get as root, or through sudo.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git
  qtbase5-dev qtbase5-dev-tools          # the client: Qt 5.15 Core, Gui, Widgets, Test
  qt6-base-dev                           # the same client built with Qt 6
  libgtest-dev                           # unit tests of the core libraries
  time                                   # peak memory in the benchmarks (/usr/bin/time -v)
  zlib1g-dev                             # CRC32 of dumps and boot code
  libssl-dev                             # MD5, SHA-1 and SHA-256 of dumps
  libfuse3-dev fuse3                     # the device emulator
  g++-mingw-w64-x86-64                   # cross-compile check of the Windows side
  wine wine64                            # runs the Windows build of the device-link tests
  clang libclang-rt-14-dev               # fuzzer and sanitizer builds of the script engine
  xvfb xauth                             # a virtual display for the screenshots of the tabs
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then
    SUDO="sudo"
  else
    echo "Missing packages (${missing[*]}) and no root rights or sudo to install them." >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
