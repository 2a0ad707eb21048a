#!/usr/bin/env bash
# run_case.sh NUT CASE.nut
# Runs one case script and checks it against the expectations written in its
# comments:
#   // expect: TEXT                 one line of standard output, in order
#   // expect runtime error: TEXT   the script ends with an uncaught error whose
#                                   message is TEXT (exit status 1)
#   // expect exit status: N        the script exits with status N
#   // expect stderr: TEXT          standard error has a line equal to TEXT
#   // expect stderr in order: TEXT standard error has lines equal to these
#                                   TEXTs, in this order (others may come between)
# Otherwise the script must exit with status 0.
set -u
nut=$1
case_file=$2
dir="$(cd "$(dirname "$case_file")" && pwd)"
name="$(basename "$case_file")"

expected="$(grep -o '// expect: .*$\|// expect:$' "$case_file" | sed 's|^// expect: \{0,1\}||')"
want_rc="$(grep -o '// expect exit status: [0-9]*' "$case_file" | head -n 1 | sed 's|^// expect exit status: ||')"
error_text="$(grep -o '// expect runtime error: .*$' "$case_file" | head -n 1 | sed 's|^// expect runtime error: ||')"

out="$(mktemp)"
err="$(mktemp)"
trap 'rm -rf "$out" "$err" "${work:-}"' EXIT
# The case runs in a copy of its folder: files it writes by relative names
# stay out of the source tree and away from other runs of the same case.
work="$(mktemp -d)"
cp -R "$dir/." "$work/"
(cd "$work" && timeout "${SQ_TIMEOUT:-20}" "$nut" "$name" </dev/null >"$out" 2>"$err")
rc=$?

fail=0
if [ "$(cat "$out")" != "$expected" ]; then
    echo "stdout differs:"
    diff <(printf '%s\n' "$expected") "$out" | head -n 40
    fail=1
fi
while IFS= read -r line; do
    if ! grep -qxF -- "$line" "$err"; then
        echo "stderr lacks the line [$line]; stderr was:"
        head -n 30 "$err"
        fail=1
    fi
done < <(grep -o '// expect stderr: .*$' "$case_file" | sed 's|^// expect stderr: ||')
ordered="$(grep -o '// expect stderr in order: .*$' "$case_file" | sed 's|^// expect stderr in order: ||')"
if [ -n "$ordered" ]; then
    missing="$(awk 'NR == FNR { want[n++] = $0; next } i < n && $0 == want[i] { i++ }
                    END { if (i < n) print want[i] }' <(printf '%s\n' "$ordered") "$err")"
    if [ -n "$missing" ]; then
        echo "stderr lacks, in order, the line [$missing]; stderr was:"
        head -n 40 "$err"
        fail=1
    fi
fi
if [ -n "$error_text" ]; then
    if [ "$rc" -ne 1 ]; then
        echo "expected exit status 1 (runtime error), got $rc"
        fail=1
    fi
    if ! grep -qF "AN ERROR HAS OCCURED [$error_text]" "$err"; then
        echo "expected runtime error [$error_text]; stderr was:"
        head -n 20 "$err"
        fail=1
    fi
elif [ "$rc" -ne "${want_rc:-0}" ]; then
    echo "exit status $rc; stderr:"
    head -n 30 "$err"
    fail=1
fi
exit $fail
