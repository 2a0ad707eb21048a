#!/usr/bin/env bash
# Builds the Debian packages from a finished build, checks them with lintian,
# unpacks them into a temporary root and checks what they hold, their
# dependencies, the manual pages, the desktop metadata, the shell completion
# and that the installed programs run from there.
#   package_test.sh BUILD_DIR QT_MAJOR PROGRAM...
set -uo pipefail

build=$1 qt=$2
shift 2
programs=("$@")
here=$(cd "$(dirname "$0")" && pwd)

tmp=$(mktemp -d "${TMPDIR:-/tmp}/n64pkg.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

if ! (cd "$build" && cpack --config CPackConfig.cmake -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1); then
  cat "$tmp/cpack.log" >&2
  echo "FAIL: cpack could not build the packages" >&2
  exit 1
fi
client=$(ls "$tmp"/out/n64dumper_*.deb 2>/dev/null)
emulator=$(ls "$tmp"/out/n64dumper-emulator_*.deb 2>/dev/null)
[ -f "$client" ] && [ -f "$emulator" ] || { ls "$tmp/out" >&2; echo "FAIL: not the two packages" >&2; exit 1; }
root=$tmp/root
for deb in "$client" "$emulator"; do
  dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x $deb" >&2; exit 1; }
done

# lintian at its default level: any error fails, warnings and errors are shown.
if command -v lintian >/dev/null; then
  lintian --fail-on error "$client" "$emulator" >"$tmp/lintian.log" 2>&1 || fail "lintian found errors"
  grep -v "running with root privileges" "$tmp/lintian.log" >&2
else
  fail "lintian is not installed (tools/install-deps.sh installs it)"
fi

# deb_has FIELD DEB WORD...: the control field lists each word.
deb_has() {
  local field=$1 deb=$2 value
  shift 2
  value=$(dpkg-deb -f "$deb" "$field")
  for want in "$@"; do
    case ", $value" in
      *", $want"*) ;;
      *) fail "$(basename "$deb"): $field lacks $want: $value" ;;
    esac
  done
}
# The library packages that the programs need, found by dpkg-shlibdeps; the
# client's package does without FUSE.
deb_has Depends "$client" "libqt${qt}widgets" libstdc++6
deb_has Depends "$emulator" libfuse3 libstdc++6
case "$(dpkg-deb -f "$client" Depends)" in *fuse*) fail "the client's package depends on FUSE" ;; esac
deb_has Recommends "$emulator" fuse3
for deb in "$client" "$emulator"; do
  dpkg-deb -f "$deb" Description | grep -q "GNU GPL, version 3 or later" || fail "$(basename "$deb"): Description names no licence"
done

files=(
  usr/share/applications/n64dumper.desktop
  usr/share/metainfo/org.example.n64dumper.metainfo.xml
  usr/share/bash-completion/completions/n64dumper-cli
  usr/share/icons/hicolor/16x16/apps/n64dumper.png
  usr/share/icons/hicolor/256x256/apps/n64dumper.png
)
for doc in n64dumper n64dumper-emulator; do
  files+=("usr/share/doc/$doc/copyright" "usr/share/doc/$doc/changelog.gz")
done
for program in "${programs[@]}"; do
  files+=("usr/bin/$program" "usr/share/man/man1/$program.1.gz")
done
for file in "${files[@]}"; do
  [ -f "$root/$file" ] || fail "the packages lack /$file"
done
for program in n64-device-emu n64-make-rom; do
  dpkg-deb -c "$client" | grep -q "/$program\$" && fail "the client's package holds $program"
done
grep -qx "Exec=n64dumper" "$root/usr/share/applications/n64dumper.desktop" || fail "the desktop entry does not start n64dumper"

# Every manual page renders without a warning of man or groff and names its program.
for page in "$root"/usr/share/man/man1/*.1.gz; do
  name=$(basename "$page" .1.gz)
  LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" >"$tmp/page.out" 2>"$tmp/page.err" ||
    fail "man -l $name exited with $?"
  [ -s "$tmp/page.err" ] && fail "man -l $name warns: $(cat "$tmp/page.err")"
  LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q "^NAME" || fail "the page of $name has no NAME"
  LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q -- "$name" || fail "the page of $name does not name it"
done

appstreamcli validate --no-net "$root/usr/share/metainfo/org.example.n64dumper.metainfo.xml" >"$tmp/appstream.log" 2>&1 ||
  { cat "$tmp/appstream.log" >&2; fail "appstreamcli does not accept the metainfo"; }
desktop-file-validate "$root/usr/share/applications/n64dumper.desktop" >"$tmp/desktop.log" 2>&1 ||
  { cat "$tmp/desktop.log" >&2; fail "desktop-file-validate does not accept the desktop entry"; }
[ -s "$tmp/desktop.log" ] && { cat "$tmp/desktop.log" >&2; fail "desktop-file-validate warns"; }

# Every program answers --help from the unpacked root (the window too, with
# no display); the clients name their version with --version.
for program in "${programs[@]}"; do
  env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/$program" --help >"$tmp/help.txt" 2>&1 ||
    fail "$program --help exited with $?"
  grep -q "$program" "$tmp/help.txt" || fail "$program --help does not name the program"
done
for program in n64dumper n64dumper-cli; do
  case " ${programs[*]} " in *" $program "*) ;; *) continue ;; esac
  env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/$program" --version >"$tmp/version.txt" 2>&1 ||
    fail "$program --version exited with $?"
  grep -qx "$program [0-9][0-9.]*" "$tmp/version.txt" && grep -q "^Firmware release N64_PCB03_FW" "$tmp/version.txt" ||
    fail "$program --version: $(cat "$tmp/version.txt")"
done

case " ${programs[*]} " in
  *" n64dumper-cli "*)
    bin=$root/usr/bin
    # The completion offers what the installed program knows.
    if ! bash "$here/completion_case.sh" "$root/usr/share/bash-completion/completions/n64dumper-cli" "$bin/n64dumper-cli" \
         "$tmp/complete" >"$tmp/completion.log" 2>&1; then
      cat "$tmp/completion.log" >&2
      fail "the bash completion"
    fi

    # The installed command line dumps a cartridge from the installed emulator,
    # with the mapper script from the installed data folder (none beside it).
    [ -f "$root/usr/share/n64dumper/mapper/n64.nut" ] || fail "the package lacks the mapper script"
    [ ! -e "$bin/mapper" ] || fail "the package puts mapper/ beside the programs"
    "$bin/n64-make-rom" "$tmp/cart.z64" --size 0x400000 --seed 7 >/dev/null || fail "n64-make-rom"
    if "$here/../emulator/with_emulator.sh" "$bin/n64-device-emu" --rom "$tmp/cart.z64" --reboot-delay 0 \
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
