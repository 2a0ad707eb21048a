// The compiler takes about 250 locals and call arguments, and nests
// expressions, blocks and functions deeply (how deep depends on the stack its
// build uses per level; these depths fit sanitizer builds too).
function count(n, make) { local s = ""; for (local i = 0; i < n; i++) s += make(i); return s; }
foreach (n in [252, 253, 254]) {
    try { print(compilestring(count(n, @(i) "local v" + i + " = " + i + ";\n") + "return v0 + v" + (n - 1) + ";")() + "\n"); }
    catch (e) print(n + " locals: " + e + "\n");
}
foreach (n in [250, 251, 252]) {
    try { print(compilestring("function f(...) { return vargv.len(); } return f(" + count(n, @(i) i + ",") + "0);")() + "\n"); }
    catch (e) print(n + " arguments: " + e + "\n");
}
print(compilestring("return " + count(120, @(i) "(") + "1" + count(120, @(i) ")"))() + "\n");
print(compilestring(count(70, @(i) "{") + "return 2;" + count(70, @(i) "}"))() + "\n");
print(compilestring("return " + count(25, @(i) "function() { return ") + "3" + count(25, @(i) "; }()"))() + "\n");
print(compilestring("return " + count(100, @(i) "[") + "4" + count(100, @(i) "]"))().len() + "\n");
// expect: 251
// expect: 252
// expect: 254 locals: internal compiler error: too many locals
// expect: 251
// expect: 252
// expect: 252 arguments: internal compiler error: too many locals
// expect: 1
// expect: 2
// expect: 3
// expect: 1
