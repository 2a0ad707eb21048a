// A comma expression used as a condition tests its last value, also when the
// first is a comparison (an older compiler tested the comparison there).
local x = null, y = 5;
print((((1 < 2), x) ? "T" : "F") + (((1 > 2), y) ? "T" : "F") + "\n");
if (((1 < 2), x)) print("if T\n"); else print("if F\n");
local v = null;
print(((0 > 1 == (v ? 1 : 2)) ? "T" : "F") + "\n");
// expect: FT
// expect: if F
// expect: F
