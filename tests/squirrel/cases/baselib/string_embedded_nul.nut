// Strings may hold NUL bytes; len and slice count them.
local s = "a\x00b";
print(s.len() + " " + s.slice(2) + " " + s[1] + "\n");
// expect: 3 b 0
