// Found by the fuzzer (an endless loop): the increment part of a for loop is
// evaluated like any expression, so reading a missing global there raises.
local n = 0;
try {
    for (local i = 10; i > 0; nosuchglobal) { n++; if (n > 5) break; }
} catch (e) {
    print("caught " + e + "\n");
}
print(n + "\n");
// expect: caught the index 'nosuchglobal' does not exist
// expect: 1
