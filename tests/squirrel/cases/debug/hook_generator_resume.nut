// A resumed generator is reported called at the line where it yielded.
function hook(t, src, line, fn) { ::print(t.tochar() + " " + line + " " + fn + "\n"); }
function gen() {
  local a = 1;
  yield a;
  a = 2;
  yield a;

  a = 3;
}
local g = gen();
setdebughook(hook);
resume g; resume g; resume g;
setdebughook(null);
enabledebuginfo(true);
local src = "function gen() {\n  local a = 1;\n  yield a;\n  a = 2;\n  yield a;\n\n  a = 3;\n}\nreturn gen;";
local g2 = compilestring(src, "chunk")()();
setdebughook(hook);
resume g2; resume g2; resume g2;
setdebughook(null);

// expect: c 3 gen
// expect: r 5 gen
// expect: c 5 gen
// expect: r 7 gen
// expect: c 7 gen
// expect: r 10 gen
// expect: c 2 gen
// expect: l 2 gen
// expect: l 3 gen
// expect: r 3 gen
// expect: c 3 gen
// expect: l 4 gen
// expect: l 5 gen
// expect: r 5 gen
// expect: c 5 gen
// expect: l 7 gen
// expect: l 8 gen
// expect: r 8 gen
