function where(level) { local si = getstackinfos(level); if (si == null) return "none"; return si.func + "@" + si.line; }
function a() { return b(); }
function b() { local x = 5, y = "s"; return where(1) + " " + where(2) + " " + where(3) + " " + where(4) + " " + where(10); }
print(a() + "\n");
function locs() { local p = 1; local q = [2]; local si = getstackinfos(1); local ks = []; foreach (k, v in si.locals) ks.push(k); ks.sort(); local s = ""; foreach (k in ks) s += k + "=" + (typeof si.locals[k]) + " "; return s + si.src; }
print(locs() + "\n");
function withargs(a, b, ...) { local si = getstackinfos(1); local ks = []; foreach (k, v in si.locals) ks.push(k); ks.sort(); return ks; }
foreach (k in withargs(1, 2, 3, 4)) print(k + " "); print("\n");
local lam = @() getstackinfos(1).func; print(lam() + "\n");
class C { function m() { return getstackinfos(1).func; } } print(C().m() + "\n");
local t = { fn = function() { return getstackinfos(1).func; } }; print(t.fn() + "\n");
print(getstackinfos(1).func + " " + getstackinfos(1).line + "\n");
function rec(n) { if (n == 0) { local d = 0; while (getstackinfos(d + 1) != null) d++; return d; } return rec(n - 1) + 0; } print(rec(5) + "\n");
function callee_test() { return callee() == callee_test; } print(callee_test() + "\n");
print(typeof callee() + "\n");
try { getstackinfos("x"); } catch (e) { print(e + "\n"); }
local gen = (function() { yield getstackinfos(1).func; })(); print(resume gen + "\n");
