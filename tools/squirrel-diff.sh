#!/usr/bin/env bash
# Differential runner: feeds the same programs to our interpreter and to a
# reference one and reports every program whose standard output differs, or
# that only one of them refuses to compile. Programs come from
# tools/squirrel-gen.py (seeds FIRST, FIRST+1, ...) and, with --corpus, from
# the .nut files of the given folders.
#   tools/squirrel-diff.sh --ref REF [--nut NUT] [--first N] [--count N]
#                          [--size N] [--out DIR] [--corpus DIR]...
# REF is the reference interpreter's command (it gets the script path as its
# last argument). Each difference is kept in DIR/<name>/ (program, both
# outputs); a summary line per difference goes to stdout and DIR/log, and
# DIR/progress holds the programs run and the seconds taken so far.
set -uo pipefail
cd "$(dirname "$0")/.."
nut=build/bin/nut
ref=
first=1
count=1000
size=25
out=build/squirrel-diff
corpus=()
while [ $# -gt 0 ]; do
    case "$1" in
    --ref) ref=$2; shift ;;
    --nut) nut=$2; shift ;;
    --first) first=$2; shift ;;
    --count) count=$2; shift ;;
    --size) size=$2; shift ;;
    --out) out=$2; shift ;;
    --corpus) corpus+=("$2"); shift ;;
    *) echo "squirrel-diff: unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
if [ -z "$ref" ]; then
    echo "squirrel-diff: --ref is required" >&2
    exit 2
fi
nut=$(realpath "$nut")
mkdir -p "$out"
out=$(realpath "$out")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ran=0
diffs=0
skipped=0
refused=0
start=$(date +%s)

# Runs one program in a scratch folder (programs write files relative to it)
# and compares; $1 is the name, $2 the program.
compare() {
    local name=$1 prog=$2
    # each interpreter starts from the same empty folder
    rm -rf "$work/run" && mkdir -p "$work/run"
    cp "$prog" "$work/run/prog.nut"
    (cd "$work/run" && timeout 20 "$nut" prog.nut </dev/null >"$work/ours.out" 2>"$work/ours.err")
    local ours_rc=$?
    rm -rf "$work/run" && mkdir -p "$work/run"
    cp "$prog" "$work/run/prog.nut"
    (cd "$work/run" && timeout 60 $ref prog.nut </dev/null >"$work/ref.out" 2>"$work/ref.err")
    local ref_rc=$?
    ran=$((ran + 1))
    echo "$ran $(($(date +%s) - start))" >"$out/progress"  # programs, seconds
    # A reference that times out or crashes says nothing about us.
    if [ "$ref_rc" -ge 124 ] && [ "$ref_rc" != 254 ]; then
        skipped=$((skipped + 1))
        return
    fi
    # Compile errors: the reference shell reports them on stdout (exit 254),
    # ours on stderr; only whether both refuse the program is compared.
    local ours_bad=0 ref_bad=0
    # (the program's own: a file it compiles with dofile reports there too)
    [ "$ours_rc" != 0 ] && grep -q '^prog\.nut line = .* : error ' "$work/ours.err" && ours_bad=1
    [ "$ref_rc" = 254 ] && ref_bad=1
    if [ "$ours_bad$ref_bad" = 11 ]; then
        refused=$((refused + 1))
        return
    fi
    if ! cmp -s "$work/ours.out" "$work/ref.out" || [ "$ours_bad" != "$ref_bad" ]; then
        diffs=$((diffs + 1))
        mkdir -p "$out/$name"
        cp "$prog" "$out/$name/prog.nut"
        cp "$work/ours.out" "$work/ours.err" "$work/ref.out" "$work/ref.err" "$out/$name/"
        local first_line
        first_line=$(diff "$work/ref.out" "$work/ours.out" | grep -m1 '^[<>]' | cut -c1-100)
        echo "$name: exit $ours_rc/$ref_rc (ours/ref) $first_line" | tee -a "$out/log"
    fi
}

for dir in "${corpus[@]+"${corpus[@]}"}"; do
    while IFS= read -r f; do
        compare "corpus-$(basename "$f" .nut)" "$f"
    done < <(find "$dir" -name '*.nut' | sort)
done
for ((seed = first; seed < first + count; seed++)); do
    python3 tools/squirrel-gen.py "$seed" "$size" >"$work/gen.nut"
    compare "seed-$seed" "$work/gen.nut"
done
echo "programs: $ran, differences: $diffs, reference crashed or timed out: $skipped," \
     "refused by both: $refused, seconds: $(($(date +%s) - start))" | tee -a "$out/log"
