# Sourced. wine_prefix_make DIR makes a private wine prefix in DIR and
# exports what every later wine command needs; wine_drive_attach FOLDER then
# shows FOLDER in it as the removable drive E:, as a mounted USB drive is.
# Wine's first start builds the prefix, which takes from seconds to minutes
# on a busy machine: the limits here are generous on purpose.
wine_prefix_make() {
  export WINEPREFIX=$1 WINEDEBUG=-all WINEARCH=win64
  # No Mono or Gecko: nothing here needs them, and asking for them stalls the first start.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  if ! DISPLAY= timeout 900 wineboot -i </dev/null >"$1.wineboot.log" 2>&1; then
    cat "$1.wineboot.log" >&2
    echo "FAIL: wineboot could not make the prefix $1" >&2
    return 1
  fi
  timeout 300 wineserver -w
}

# Wine's mount manager reads the drive types when wine's services start and
# forgets the type of a letter it finds no folder for: the link comes first,
# then the type, and the services start again after both.
wine_drive_attach() {
  wineserver -k 2>/dev/null
  timeout 300 wineserver -w
  ln -sfn "$1" "$WINEPREFIX/dosdevices/e:"
  if ! DISPLAY= timeout 300 wine reg add 'HKLM\Software\Wine\Drives' /v e: /d floppy /f </dev/null >/dev/null 2>&1; then
    echo "FAIL: the drive type of E: could not be set in $WINEPREFIX" >&2
    return 1
  fi
  timeout 300 wineserver -w
}
