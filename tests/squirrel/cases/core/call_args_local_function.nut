// A call of a function held in a local takes no register for the function
// beside the local's own: a chunk holding it in a local takes 252 arguments,
// as it does calling a global. The call runs the value the local has once
// the arguments are evaluated.
function args(n) { local s = ""; for (local i = 0; i < n; i++) s += (i ? "," : "") + i; return s; }
function tryCompile(label, src) {
  try { print(label + ": " + compilestring(src)() + "\n"); } catch (e) { print(label + ": " + e + "\n"); }
}
foreach (n in [251, 252, 253]) {
  tryCompile("local " + n, "local lc = @(...) vargv.len(); return lc(" + args(n) + ");");
  tryCompile("global " + n, "::cnt <- @(...) vargv.len(); return cnt(" + args(n) + ");");
  tryCompile("in function " + n, "function q() { local lc = @(...) vargv.len(); return lc(" + args(n) + "); } return q();");
}
local f = @(x) "first " + x;
print(f((f = @(x) "second " + x, 1)) + "\n");
local depth = function(n) { return getstackinfos(2) ? getstackinfos(2).func : null; };
function viaLocal() { local d = depth; return d(0); }
function viaLocalKept() { local d = depth; local r = d(0); return r; }
print(viaLocal() + " " + viaLocalKept() + "\n");
// expect: local 251: 251
// expect: global 251: 251
// expect: in function 251: 251
// expect: local 252: 252
// expect: global 252: 252
// expect: in function 252: 252
// expect: local 253: internal compiler error: too many locals
// expect: global 253: internal compiler error: too many locals
// expect: in function 253: 253
// expect: second 1
// expect: main viaLocalKept
