#!/usr/bin/env bash
# Builds the Debian package from a finished build, unpacks it into a temporary
# root and checks what it holds, its dependencies and that the installed
# programs run from there.
#   package_test.sh BUILD_DIR QT_MAJOR PROGRAM...
set -uo pipefail

build=$1 qt=$2
shift 2
programs=("$@")

tmp=$(mktemp -d "${TMPDIR:-/tmp}/n64pkg.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

if ! (cd "$build" && cpack --config CPackConfig.cmake -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1); then
  cat "$tmp/cpack.log" >&2
  echo "FAIL: cpack could not build the package" >&2
  exit 1
fi
debs=("$tmp"/out/*.deb)
deb=${debs[0]}
root=$tmp/root
dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x $deb" >&2; exit 1; }

# The library packages that the programs need, found by dpkg-shlibdeps.
depends=$(dpkg-deb -f "$deb" Depends)
for dep in "libqt${qt}widgets" libfuse3 libstdc++6; do
  case ", $depends" in
    *", $dep"*) ;;
    *) fail "Depends lacks $dep: $depends" ;;
  esac
done
[ "$(dpkg-deb -f "$deb" Recommends)" = fuse3 ] || fail "Recommends is not fuse3"
dpkg-deb -f "$deb" Description | grep -q "GNU GPL, version 3 or later" || fail "Description names no licence"

files=(
  usr/share/applications/n64dumper.desktop
  usr/share/icons/hicolor/16x16/apps/n64dumper.png
  usr/share/icons/hicolor/256x256/apps/n64dumper.png
  usr/share/doc/n64dumper/copyright
)
for program in "${programs[@]}"; do
  files+=("usr/bin/$program")
done
for file in "${files[@]}"; do
  [ -f "$root/$file" ] || fail "the package lacks /$file"
done
cmp -s "$root/usr/share/doc/n64dumper/copyright" "$(dirname "$0")/../../LICENSE" || fail "copyright is not LICENSE"
grep -qx "Exec=n64dumper" "$root/usr/share/applications/n64dumper.desktop" || fail "the desktop entry does not start n64dumper"

# Every command-line program answers --help from the unpacked root.
for program in "${programs[@]}"; do
  [ "$program" = n64dumper ] && continue # the window has no --help of its own
  "$root/usr/bin/$program" --help >"$tmp/help.txt" 2>&1 || fail "$program --help exited with $?"
  grep -q "$program" "$tmp/help.txt" || fail "$program --help does not name the program"
done

# The installed command line dumps a cartridge from the installed emulator,
# with the mapper script from the installed data folder (none beside it).
case " ${programs[*]} " in
  *" n64dumper-cli "*)
    bin=$root/usr/bin
    [ -f "$root/usr/share/n64dumper/mapper/n64.nut" ] || fail "the package lacks the mapper script"
    [ ! -e "$bin/mapper" ] || fail "the package puts mapper/ beside the programs"
    "$bin/n64-make-rom" "$tmp/cart.z64" --size 0x400000 --seed 7 >/dev/null || fail "n64-make-rom"
    if "$(dirname "$0")/../emulator/with_emulator.sh" "$bin/n64-device-emu" --rom "$tmp/cart.z64" --reboot-delay 0 \
         -- sh -c '"$1" --device "$N64_EMU_MOUNT" dump "$2" --rom-size 0x400000' dump "$bin/n64dumper-cli" "$tmp/dump.n64" \
         >"$tmp/dump.log" 2>&1; then
      cmp -s "$tmp/cart.z64" "$tmp/dump.n64" || fail "the installed CLI's dump differs from the cartridge"
    else
      cat "$tmp/dump.log" >&2
      fail "the installed CLI could not dump from the installed emulator"
    fi
    ;;
esac

exit $((failures > 0))
