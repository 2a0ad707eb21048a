// assert fails on false, 0 and null; an empty string passes.
assert("");
assert(0.5);
print("ok\n");
assert(0);
// expect: ok
// expect runtime error: assertion failed
