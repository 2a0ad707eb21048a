local cases = [
 "local x = 0; do x++ while (x < 3); return x;", "local x = 0; do x++; while (x < 3); return x;", "local x = 0; do { x++ } while (x < 3) return x;",
 "local y = 0; try y = 1 catch (e) y = 2; return y;", "local y = 0; try y = 1; catch (e) y = 2; return y;", "local y = 0; try { y = 1 } catch (e) { y = 2 } return y;",
 "local y = 0; try throw 1 catch (e) y = e; return y;", "local y = 0; try throw 1; catch (e) y = e; return y;",
 "local y = 0; if (1) { y = 1 } else y = 2 return y;", "local y = 0; if (0) y = 1; else y = 2 return y;",
 "local y = 0; while (y < 2) y++ \n return y;", "local s = 0; foreach (v in [1, 2]) s += v return s;",
 "local f = function() return 5; return f();", "local f = function() { return 5 } return f();",
 "local y = 0; switch (1) { case 1: y = 1 } return y;", "local y = 0; switch (1) { case 1: y = 1 default: y = 2 } return y;",
 "local c = class { x = 1 function f() { return x } }; return c().f();",
];
foreach (i, src in cases) {
  local r; try { local f = compilestring(src); try { local v = f(); r = "ran " + typeof v + " " + (typeof v == "integer" || typeof v == "string" || typeof v == "bool" || typeof v == "float" ? v : ""); } catch (e2) { r = "RUNERR " + e2; } } catch (e) { r = "ERR " + e; }
  print(i + " " + r + "\n");
}
