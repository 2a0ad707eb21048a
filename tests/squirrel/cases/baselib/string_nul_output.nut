// Text written out stops at a NUL byte (print, error, the error report),
// as do the string functions that read a C string: find, toupper, tolower,
// tointeger and tofloat; len, slice and indexing see every byte.
local s = "ab\x00cd";
print(s);
print("|" + s.len() + "|" + s.slice(3) + "|" + s[2] + "|\n");
print("[" + s + "]\n");
print("\n");
print(s.find("c") + " " + s.find("b") + "\n");
print(s.toupper()); print("\n");
print(("X\x00y").tolower()); print("\n");
print("12\x003".tointeger() + " " + "1.5\x009".tofloat() + "\n");
error(s); error("\n");
function fail(text) { local held = text; throw text; }
fail(s);
// expect runtime error: ab
// expect stderr: [held] "ab"
// expect stderr: ab
// expect: ab|5|cd|0|
// expect: [ab
// expect: (null : 0x(nil)) 1
// expect: AB
// expect: x
// expect: 12 1.5
