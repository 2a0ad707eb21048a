// tointeger(base): strtol-like prefix parsing, saturation, float form for small bases
// only ("9e1" in base 14 stops at the e).
print("7f".tointeger(16) + " " + "-10".tointeger(2) + " " + "3.99".tointeger() + " " + "9e1".tointeger(14) + "\n");
print("4294967296".tointeger() + " " + "-99999999999".tointeger() + "\n");
// expect: 127 -2 3 9
// expect: 2147483647 -2147483648
