// setattributes returns the previous value; getattributes reads it.
class C { </ tag = "a" /> m = 1; }
local old = C.setattributes("m", { tag = "b" });
print(old.tag + " " + C.getattributes("m").tag + "\n");
// expect: a b
