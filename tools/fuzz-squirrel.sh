#!/usr/bin/env bash
# Fuzzes the script engine: builds tests/squirrel/fuzz/fuzz_squirrel.cpp with
# clang (-fsanitize=fuzzer,address,undefined) in build/fuzz and runs it for the
# given number of seconds, seeded with the conformance scripts and the case
# scripts. Crashes, hangs and leaks are written to build/fuzz/artifacts/.
#   tools/fuzz-squirrel.sh SECONDS [extra libFuzzer options]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
out=build/fuzz
mkdir -p "$out/obj" "$out/corpus" "$out/artifacts"

cxx=${CXX_FUZZ:-clang++}
if ! command -v "$cxx" >/dev/null; then
    echo "fuzz-squirrel: $cxx not found (packages clang and libclang-rt-14-dev)" >&2
    exit 1
fi
flags=(-std=c++17 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined
       -fno-sanitize-recover=undefined -Isquirrel/include -Isquirrel)

# Rebuild an object when its source or any engine header is newer than it.
newest_header=$(ls -t squirrel/*.h squirrel/include/*.h squirrel/std/*.h | head -n 1)
objs=()
for src in squirrel/*.cpp squirrel/std/*.cpp; do
    obj="$out/obj/$(echo "$src" | tr '/' '_').o"
    if [ ! -f "$obj" ] || [ "$src" -nt "$obj" ] || [ "$newest_header" -nt "$obj" ]; then
        "$cxx" "${flags[@]}" -c "$src" -o "$obj"
    fi
    objs+=("$obj")
done
"$cxx" "${flags[@]}" -fsanitize=fuzzer tests/squirrel/fuzz/fuzz_squirrel.cpp "${objs[@]}" \
    -o "$out/fuzz-squirrel"

if [ -z "$(ls -A "$out/corpus")" ]; then
    cp tests/squirrel/conformance/*.nut "$out/corpus/"
    find tests/squirrel/cases -name '*.nut' -exec cp {} "$out/corpus/" \;
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
# Out-of-memory reports from inputs that ask for huge arrays or strings are
# not engine faults; fork mode lets the run go on past them.
"$out/fuzz-squirrel" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=4096 -fork=1 -ignore_ooms=1 -artifact_prefix="$out/artifacts/" \
    -dict=tests/squirrel/fuzz/squirrel.dict "$@" "$out/corpus"
