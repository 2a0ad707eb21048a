// setdelegate returns the table; getdelegate reads it back; null removes it.
local d = { x = 5 };
local t = {};
print((t.setdelegate(d) == t) + " " + (t.getdelegate() == d) + " " + t.x + "\n");
t.setdelegate(null);
print((t.getdelegate() == null) + " " + ("x" in t) + "\n");
// expect: true true 5
// expect: true false
