// A method call on an object held in no local takes as many registers as a
// plain call: 253 arguments fit, and calls nest as deep as plain ones.
::o <- { function count(...) { return vargv.len(); }, function m(x) { return x + 1; } };
function rep(s, n) { local out = ""; for (local i = 0; i < n; i++) out += s; return out; }
local args = "0" + rep(", 0", 252);
function run(body) {
    try { print(compilestring("return (function() { " + body + " })();")() + "\n"); }
    catch (e) { print(e + "\n"); }
}
run("return ::o.count(" + args + ");");
run("local r = ::o.count(" + args + "); return r;");
run("return " + rep("::o.m(", 50) + "0" + rep(")", 50) + ";");
run("return ::o.count(" + args + ", 0);");
// expect: 253
// expect: 253
// expect: 50
// expect: internal compiler error: too many locals
