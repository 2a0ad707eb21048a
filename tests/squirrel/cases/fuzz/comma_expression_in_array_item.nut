// Found by the fuzzer (a crash): a parenthesised comma expression as an array
// item evaluates to its last part and must not overwrite the array being built.
local l = [1, (2, 3), 4];
print(l.len() + " " + l[1] + " " + l[2] + "\n");
local t = { a = (5, 6) };
print(t.a + "\n");
// expect: 3 3 4
// expect: 6
