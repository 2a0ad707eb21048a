local cases = [
 "yield 1; return 2;", "return base;", "return this.rawin(\"print\");", "return vargv.len();", "local vargv = 5; return vargv;", "return callee() != null;",
 "static x = 1;", "class A extends B, C {}", "return ::;", "function f() { yield; } return typeof f();", "function f() { return yield 1; } return 1;",
 "local g = function() { yield 1 }; return typeof g();", "return (function() { yield 1; return 2; })().getstatus();",
 "return resume (function() { yield 7; })();", "local x = resume 5;", "return typeof (@() 1);", "try { } catch (e) { } return 3;",
 "local a = 1; { local a = 2; { local a = 3; } } return a;", "{ local x = 1; } return typeof x;",
];
foreach (i, src in cases) {
  local r; try { local f = compilestring(src); try { local v = f(); r = "ran " + typeof v + " " + (typeof v == "integer" || typeof v == "string" || typeof v == "bool" || typeof v == "float" ? v : ""); } catch (e2) { r = "RUNERR " + e2; } } catch (e) { r = "ERR " + e; }
  print(i + " " + r + "\n");
}
