// class.instance() makes an instance without running the constructor.
class C { v = 1; constructor() { v = 2; } }
local i = C.instance();
print(i.v + " " + (i instanceof C) + " " + (i.getclass() == C) + "\n");
// expect: 1 true true
