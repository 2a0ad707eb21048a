#!/usr/bin/env python3
"""Shrinks a program that squirrel-diff.sh found to differ.

    tools/squirrel-reduce.py NUT REF PROGRAM > small.nut

Drops the top-level statements (separated by "//--" lines, as
squirrel-gen.py writes them) that are not needed for the two interpreters'
standard output to still differ, then the lines inside the statements left.
NUT and REF are commands; each gets the script path as its last argument.
"""
import os
import shlex
import subprocess
import sys
import tempfile


def run(cmd, path):
    try:
        r = subprocess.run(shlex.split(cmd) + [os.path.basename(path)], cwd=os.path.dirname(path),
                           stdin=subprocess.DEVNULL, capture_output=True, timeout=30)
        return r.stdout, r.returncode
    except subprocess.TimeoutExpired:
        return None, None


def run_fresh(cmd, text):
    """Runs the program in a folder of its own (programs write files)."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "prog.nut")
        with open(path, "w") as f:
            f.write(text)
        return run(cmd, path)


def differs(nut, ref, text, folder):
    ours, _ = run_fresh(nut, text)
    theirs, rc = run_fresh(ref, text)
    # Timeouts, crashes of the reference and programs it refuses to compile
    # (it reports those on stdout) are not the difference being chased.
    if ours is None or theirs is None or rc >= 124:
        return False
    return ours != theirs


def shrink(parts, keep_first, joiner, test):
    """Greedy one-at-a-time removal, larger chunks first."""
    chunk = max(1, len(parts) // 2)
    while chunk >= 1:
        i = keep_first
        while i < len(parts):
            trial = parts[:i] + parts[i + chunk:]
            if test(joiner.join(trial)):
                parts = trial
            else:
                i += chunk
        chunk //= 2
    return parts


def main():
    nut, ref, prog = sys.argv[1:4]
    text = open(prog).read()
    with tempfile.TemporaryDirectory() as folder:
        test = lambda t: differs(nut, ref, t, folder)
        if not test(text):
            sys.exit("squirrel-reduce: the program does not differ")
        parts = text.split("\n//--\n")
        # The first part (the printing helpers) stays.
        parts = shrink(parts, 1, "\n//--\n", test)
        # Then the lines of the rest; the helpers stay whole.
        head = parts[0] + "\n//--\n"
        lines = shrink("\n//--\n".join(parts[1:]).split("\n"), 0, "\n", lambda t: test(head + t))
        sys.stdout.write(head + "\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
