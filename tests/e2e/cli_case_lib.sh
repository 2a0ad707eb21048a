# The checks the command-line case scripts share. Sourced once cli (the
# program), case (the case's name) and work (its own folder) are set; the
# script ends with: exit $((failures > 0))

failures=0

fail() {
  echo "FAIL ($case): $*" >&2
  failures=$((failures + 1))
}

# run STATUS ARGS...: runs the CLI, keeps stdout in $work/out and stderr in
# $work/err, checks the exit status.
run() {
  local want=$1
  shift
  "$cli" "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" != "$want" ]; then
    fail "'$*' exited $got, expected $want"
    sed 's/^/  out: /' "$work/out" >&2
    sed 's/^/  err: /' "$work/err" >&2
  fi
}

# has LINE...: each line appears whole in the last stdout.
has() {
  for line in "$@"; do
    grep -qxF -- "$line" "$work/out" || fail "no line '$line' in: $(tr '\n' '|' <"$work/out")"
  done
}

# has_err LINE...: likewise in the last stderr.
has_err() {
  for line in "$@"; do
    grep -qxF -- "$line" "$work/err" || fail "no line '$line' in stderr: $(tr '\n' '|' <"$work/err")"
  done
}
