#!/usr/bin/env bash
# Builds the whole client with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer in build/sanitize-layers and runs the in-process
# tests of the device link, the emulator, cartridge operations, firmware,
# cartridge info and the command line there (ctest without the labels "fuse"
# and "gui"; the engine's own tests run under tools/check-squirrel-sanitizers.sh
# with collector stress). Fails on any sanitizer report or test failure.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/sanitize-layers
jobs=${SAN_JOBS:-$(nproc 2>/dev/null || echo 2)}
san="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DN64_WARNINGS_AS_ERRORS="${N64_WARNINGS_AS_ERRORS:-OFF}" \
    -DCMAKE_CXX_FLAGS="$san" -DCMAKE_C_FLAGS="$san" \
    -DCMAKE_EXE_LINKER_FLAGS="$san" -DCMAKE_SHARED_LINKER_FLAGS="$san" >/dev/null
cmake --build "$build" -j "$jobs" >/dev/null

# A sanitizer report ends the process with this status, which fails its test;
# the report itself is in the test's output.
export ASAN_OPTIONS=detect_leaks=1:exitcode=86
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:exitcode=86
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
status=0
ctest --test-dir "$build" -LE 'fuse|gui' -E '^squirrel_|^ScriptHost\.' -j "$jobs" \
      --output-on-failure >"$log" 2>&1 || status=$?
if [ "$status" -ne 0 ] || grep -q 'Sanitizer\|runtime error:' "$log"; then
    grep -B 2 -A 30 'Sanitizer\|runtime error:\|\*\*\*Failed\|Exception' "$log" | head -n 80
    tail -n 15 "$log"
    echo "layer sanitizer check FAILED"
    exit 1
fi
echo "layer sanitizers: $(grep -o '[0-9]*% tests passed.*' "$log")"
echo "layer sanitizer check passed"
