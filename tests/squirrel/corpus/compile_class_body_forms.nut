local cases = [
 "class A { </ a = 1 /> static x = 1; } return A.getattributes(\"x\").a;",
 "class A { static </ a = 1 /> x = 1; } return 1;",
 "class A { </ a = 1 /> function f() {} } return A.getattributes(\"f\").a;",
 "class A { </ a = 1 /> constructor() {} } return A.getattributes(\"constructor\").a;",
 "class A { </ /> x = 1 } return typeof A.getattributes(\"x\");",
 "class A { </ a = 1, b = [1, 2], c = { d = 3 } /> x = 1 } return A.getattributes(\"x\").c.d;",
 "class A { </ a = 1; b = 2 /> x = 1 } return 1;",
 "class A { x = 1 </ a = 1 /> y = 2 } return A.getattributes(\"y\").a;",
 "class A { static function f() { return 5; } } return A.f();",
 "class A { static constructor() {} } return 1;",
 "class A { function A::f() {} } return 1;",
 "class A { local x = 1; } return 1;",
 "class A { x = 1; ; y = 2 } return A().y;",
 "class A { ; } return 1;",
 "class A { function f() {}; function g() {} } return 1;",
 "class A { \"str\" = 1 } return 1;",
 "class A { [\"k\" + 1] = 5 } return A().k1;",
 "class A { [1] = 6 } return A()[1];",
 "class A { static [2] = 7 } return A[2];",
 "class A extends (class {}) {} return 1;",
 "local B = class { v = 8 }; class A extends B {} return A().v;",
 "class A { function _get(k) { return k; } } class A2 extends A { } return A2().zzz;",
 "local o = { c = class { v = 9 } }; class o.c.D {} return 1;",
 "class A {} A.B <- class { w = 10 }; return A.B().w;",
 "class A { } class A.B { w = 11 } return A.B().w;",
 "class A { static B = null } A.B = class { w = 12 }; return A.B().w;",
];
foreach (i, src in cases) {
  local r; try { local f = compilestring(src); try { local v = f(); r = "ran " + typeof v + " " + (typeof v == "integer" || typeof v == "string" ? v : ""); } catch (e2) { r = "RUNERR " + e2; } } catch (e) { r = "ERR " + e; }
  print(i + " " + r + "\n");
}
