#!/usr/bin/env bash
# Builds the script engine, nut and the embedding test with AddressSanitizer,
# LeakSanitizer and UndefinedBehaviorSanitizer in build/sanitize, then runs the
# conformance corpus, the case scripts and the embedding test there. Fails on
# any sanitizer report or test failure.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/sanitize
# N64_SQ_GC_STRESS: the collector runs at every safe point, so a value the
# engine or a native forgets to keep reachable is freed at once and caught.
san="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -DN64_SQ_GC_STRESS"
cmake -S . -B "$build" -DN64_QT_FREE_ONLY=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$san" -DCMAKE_EXE_LINKER_FLAGS="$san" >/dev/null
cmake --build "$build" -j "${SAN_JOBS:-2}" --target nut squirrel_api_test >/dev/null

# A sanitizer report ends the process with this status.
export ASAN_OPTIONS=detect_leaks=1:exitcode=86
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:exitcode=86
nut="$PWD/$build/bin/nut"
err_log="$(mktemp)"
trap 'rm -f "$err_log"' EXIT
failed=0
check_clean() {  # SCRIPT: run under the sanitizers, fail on a report
    local dir name rc work
    dir="$(dirname "$1")"
    name="$(basename "$1")"
    rc=0
    # in a copy of the script's folder, as the case runner does
    work="$(mktemp -d)"
    cp -R "$dir/." "$work/"
    (cd "$work" && timeout 60 "$nut" "$name" </dev/null >/dev/null 2>"$err_log") || rc=$?
    rm -rf "$work"
    if [ "$rc" -eq 86 ] || grep -q 'Sanitizer\|runtime error:' "$err_log"; then
        echo "sanitizer report for $1:"
        grep -A 30 'Sanitizer\|runtime error:' "$err_log" | head -n 40
        failed=1
    fi
}
for s in tests/squirrel/conformance/*.nut; do check_clean "$s"; done
while IFS= read -r s; do
    check_clean "$s"
    # Cases that count what collectgarbage() frees cannot hold under GC stress.
    if grep -q '^// sanitizers: no gc stress' "$s"; then continue; fi
    # Nesting as deep as the release build takes needs several times the
    # stack under the sanitizers: such cases only run clean here.
    if grep -q '^// sanitizers: release stack depths' "$s"; then continue; fi
    tests/squirrel/run_case.sh "$nut" "$s" >/dev/null || { echo "case failed: $s"; failed=1; }
done < <(find tests/squirrel/cases -name '*.nut' | LC_ALL=C sort)
summary="$(tests/squirrel/conformance/run.sh "$nut")" || { echo "$summary" | grep FAIL; failed=1; }
echo "conformance: $(echo "$summary" | tail -n 1)"
"$build/bin/squirrel_api_test" >/dev/null || { echo "squirrel_api_test failed"; failed=1; }
if [ "$failed" -ne 0 ]; then
    echo "squirrel sanitizer check FAILED"
    exit 1
fi
echo "squirrel sanitizer check passed"
