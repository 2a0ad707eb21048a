// A script compiled, written with writeclosuretofile and loaded back runs
// the same: constants of every kind, nested functions, defaults, varargs,
// generators, classes and line information survive.
local src = @"
local function gen(n) { for (local i = 0; i < n; i++) yield i; }
function pick(a, b = 2.5) { return [a, b, va(a, b)]; }
function va(...) { return vargv.len(); }
class K { v = null; constructor(x) { v = x; } function get() { return v; } }
local s = 0;
foreach (x in gen(4)) s += x;
local p = pick(1), q = pick(-1, true);
return [s, p[0], p[1], p[2], q[1], q[2], K(-7).get(), 0.1 + 0.2, __LINE__, typeof ""text""];
";
local f = compilestring(src, "roundtrip");
writeclosuretofile("roundtrip.cnut", f);
local g = loadfile("roundtrip.cnut");
function show(a) { local s = ""; foreach (x in a) s += x + " "; return s; }
print(show(f()) + "\n");
print(show(g()) + "\n");
print(g.getinfos().src + "\n");
// expect: 6 1 2.5 2 true 2 -7 0.3 9 string 
// expect: 6 1 2.5 2 true 2 -7 0.3 9 string 
// expect: roundtrip
