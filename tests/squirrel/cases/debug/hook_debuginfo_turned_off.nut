// Code compiled after enabledebuginfo(<false value>) sends the hook only
// call and return events, as code compiled before any enabledebuginfo does;
// false, 0, 0.0 and null turn the line events off, any other value on.
function show(t, src, line, fn) { ::print(t.tochar() + " " + line + " " + fn + "\n"); }
local src = "local a = 1;\nlocal b = a + 1;\nfunction g() {\n  return 2;\n}\ng();\n";
local before = compilestring(src, "before");
enabledebuginfo(true);
local on = compilestring(src, "on");
enabledebuginfo(false);
local off = compilestring(src, "off");
foreach (i, f in [before, on, off]) { print(i + "\n"); setdebughook(show); f(); setdebughook(null); }
foreach (flag in [true, false, 1, 0, 0.0, 0.5, null, "", "x"]) {
  enabledebuginfo(flag);
  local f = compilestring(src), lines = 0;
  setdebughook(function(t, s, l, fn) { if (t == 'l') lines++; });
  f();
  setdebughook(null);
  print("[" + flag + "] " + lines + "\n");
}
// expect: 0
// expect: c 1 main
// expect: c 3 g
// expect: r 4 g
// expect: r 7 main
// expect: 1
// expect: c 1 main
// expect: l 1 main
// expect: l 2 main
// expect: l 3 main
// expect: l 6 main
// expect: c 4 g
// expect: l 4 g
// expect: r 4 g
// expect: l 7 main
// expect: r 7 main
// expect: 2
// expect: c 1 main
// expect: c 3 g
// expect: r 4 g
// expect: r 7 main
// expect: [true] 6
// expect: [false] 0
// expect: [1] 6
// expect: [0] 0
// expect: [0] 0
// expect: [0.5] 6
// expect: [(null : 0x(nil))] 0
// expect: [] 6
// expect: [x] 6
