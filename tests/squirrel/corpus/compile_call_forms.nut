local cases = [
 "local f = @(a, b = 2) a + b; return f(1,);", "local f = @(a) a; return f(,1);", "local f = @(...) vargv.len(); return f(1, 2, 3,);", "local f = @() 1; return f()();",
 "return (@(x) x * 2)(21);", "local t = { f = @(x) x }; return t.f(5) + t[\"f\"](6);", "local a = [@(x) x + 1]; return a[0](1);", "local f = function(a, b) { return a - b; }; return f(b = 1, a = 2);",
 "local f = @(a) a; return f (3);", "local f = @(a) a; return f\n(4);", "return print.call(this, \"\");", "local f = @(a, b, c) a + b + c; return f.acall([null, 1, 2, 3]);",
 "local f = @(...) vargv[0] + vargv.len(); return f(10, 20);", "local f = function(a, ...) { return a + vargv.len(); }; return f(1);", "local f = function(a, ...) { return a; }; return f();",
 "local f = function(a = 1, b = 2) { return a * 10 + b; }; return f(null) ;", "local f = @(a = [1]) a.len(); return f();",
 "local o = { v = 3, m = function() { return v; } }; local m = o.m; return o.m() + m.call(o);",
 "local o = { n = 0 }; o.inc <- function() { n++; return this; }; return o.inc().inc().inc().n;",
 "return [1, 2, 3].map(@(x) x * x).filter(@(i, v) v > 1).reduce(@(a, b) a + b);",
 "local f = @() callee(); return typeof f();", "local f = function(n) { return n <= 1 ? 1 : n * callee()(n - 1); }; return f(5);",
];
foreach (i, src in cases) {
  local r; try { local f = compilestring(src); try { local v = f(); r = "ran " + typeof v + " " + (typeof v == "integer" || typeof v == "string" || typeof v == "bool" || typeof v == "float" ? v : ""); } catch (e2) { r = "RUNERR " + e2; } } catch (e) { r = "ERR " + e; }
  print(i + " " + r + "\n");
}
