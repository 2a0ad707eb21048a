local cases = [
 "local a = 1, b;", "local a, b = 2, c;", "local;", "local 1 = 2;", "local a = ;",
 "function() {}", "function f() {} f();", "function f(a,) {}", "function f(a b) {}", "function f(...) { return vargv; }", "function f(a, ...) {}", "function f(... , a) {}",
 "local f = function(a = 1, b) {};", "local f = @() ;", "local f = @(a) a;", "local f = @(a, b = 2) a + b;", "local f = @a a;",
 "class {}", "class A {}", "class A extends {}", "class A extends B {}", "class A { constructor }", "class A { static function f() {} }", "class A { static x }", "class A { static x = 1 }", "class A { function f() } }", "class A { x }", "class A { \"k\" = 1 }", "class A { [1] = 2 }", "class A { 1 = 2 }",
 "local t = { [1] = 2, [\"a\"] = 3 };", "local t = { 1 = 2 };", "local t = { \"a\" = 1 };", "local t = { \"a\": 1 };", "local t = { a: 1 };", "local t = { function f() {} };", "local t = { static x = 1 };", "local t = { , };", "local t = {};;",
 "local a = [,];", "local a = [1 2];", "local a = [1, , 2];", "local a = [];",
 "if () {}", "if (1) {} else", "if 1 {}", "while () {}", "while (0);", "do {} while (0)", "do {} while (0);", "do {} (0);", "for (;;) break;", "for (local i = 0, j = 1; i < 1; i++) {}", "for (local i in []) {}", "foreach (a, b, c in []) {}", "foreach (a in ) {}", "foreach (a) {}", "foreach (k, v in {}) ;",
 "switch (1) {}", "switch (1) { default: }", "switch (1) { case: }", "switch (1) { default: break; default: break; }", "switch (1) { case 1 }", "switch (1) { case 1: case 2: }",
 "try {} catch (e) {}", "try {}", "try {} catch {}", "try {} catch (1) {}", "try {} catch (e, f) {}", "try {} finally {}",
 "throw;", "throw 1, 2;", "return;", "return 1, 2;", "yield;", "break;", "continue;",
 "x <- 1;", "::x <- 1;", "this.x <- 1;", "1 <- 2;", "local a = 1; a <- 2;", "delete 1;", "delete x;", "delete ::x;", "delete this.x;",
 "enum E {}", "enum E { a b }", "enum E { a, }", "enum { a }", "const C;", "const C = [];", "const C = -\"s\";", "const C = - 1;",
 "local x = 1 ? : 2;", "local x = (1;", "local x = 1);", "local x = a[];", "local x = a.;", "local x = a..b;", "local x = .5;", "local x = 5.;", "local x = 1e;", "local x = 1e+;", "local x = 0x;", "local x = 0xg;", "local x = 'a;", "local x = '';", "local x = \"\\q\";",
 "local x = base;", "local x = this;", "local x = ::;", "local x = ::a::b;", "local x = typeof;", "local x = clone;", "local x = resume;", "local x = a instanceof;", "local x = in;",
 "local x = @\"v\" + @\"w\";", "local x = @\"\";", "local x = @\"\"\"\";", "local x = #;", "/* */ /* */", "// only comment", "", ";", ";;;", "{}", "{ local a = 1; }", "{{{}}}",
 "local x = 1 local y = 2", "local x = 1\nlocal y = 2", "print(1)print(2)", "local a = [1]\n[0]", "local f = function() {}\n(1)",
];
foreach (i, src in cases) {
  local r; try { local f = compilestring(src); try { local v = f(); r = "ran " + typeof v + " " + (typeof v == "integer" || typeof v == "string" ? v : ""); } catch (e2) { r = "RUNERR " + e2; } } catch (e) { r = "ERR " + e; }
  print(i + " [" + src + "] " + r + "\n");
}
