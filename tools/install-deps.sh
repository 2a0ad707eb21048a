#!/usr/bin/env bash
# Installs the Debian packages that a task needs, skipping those already
# present. Runs apt-get as root, or through sudo.
#   install-deps.sh [demo|all]
# demo: building the programs and running the demo (./demo.sh);
# all (the default): that and everything the test suite uses (./test.sh).
set -euo pipefail

group=${1:-all}

DEMO_PACKAGES=(
  build-essential cmake pkg-config git
  qtbase5-dev qtbase5-dev-tools          # the client: Qt 5.15 Core, Gui, Widgets
  zlib1g-dev                             # CRC32 of dumps and boot code
  libssl-dev                             # MD5, SHA-1 and SHA-256 of dumps
  libfuse3-dev fuse3                     # the device emulator
)
TEST_PACKAGES=(
  libgtest-dev                           # unit tests of the core libraries
  qt6-base-dev                           # the same client built with Qt 6
  time                                   # peak memory in the benchmarks (/usr/bin/time -v)
  g++-mingw-w64-x86-64                   # cross-compile check of the Windows side
  wine wine64                            # runs the Windows build of the device-link tests
  dpkg-dev perl                          # Qt for Windows, built from Debian's source package
  libz-mingw-w64-dev nsis zip unzip      # the Windows package: zlib, the installer, the zip
  clang libclang-rt-14-dev               # fuzzer and sanitizer builds of the script engine
  xvfb xauth x11-utils                   # a virtual display for the screenshots of the tabs and the Windows window
  python3                                # JSON checks of the command line's output
  help2man                               # the manual pages of the command-line programs
  lintian man-db appstream desktop-file-utils # checks of the Debian packages
)

case $group in
  demo) PACKAGES=("${DEMO_PACKAGES[@]}") ;;
  all) PACKAGES=("${DEMO_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  *)
    echo "usage: $0 [demo|all]" >&2
    exit 2
    ;;
esac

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
