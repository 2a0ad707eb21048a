// The locals table of a frame holds its parameters and locals by name.
function f(a) { local b = a + 1; return getstackinfos(1).locals; }
local l = f(4);
print(l.a + " " + l.b + " " + ("this" in l) + "\n");
// expect: 4 5 true
