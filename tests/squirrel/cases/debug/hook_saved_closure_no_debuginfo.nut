// Code compiled without debug info and saved with writeclosuretofile reports
// the same call and return lines to the hook once loaded back (no line
// events either way).
function show(t, src, line, fn) { ::print(t.tochar() + " " + line + " " + (fn == null ? "-" : fn) + "\n"); }
local f = compilestring("function g(a) {\n  local b = a + 1;\n  return b;\n}\nlocal x = 1;\ng(x);\n", "chunk");
local path = "sqcase_hook_saved_no_debuginfo.cnut";
writeclosuretofile(path, f);
foreach (label, fn in [f, loadfile(path)]) {
    print(label + "\n");
    setdebughook(show);
    fn();
    setdebughook(null);
}
// expect: 0
// expect: c 1 main
// expect: c 1 g
// expect: r 3 g
// expect: r 7 main
// expect: 1
// expect: c 1 main
// expect: c 1 g
// expect: r 3 g
// expect: r 7 main
