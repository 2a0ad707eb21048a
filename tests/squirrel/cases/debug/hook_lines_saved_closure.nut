// Code compiled with debug info and saved with writeclosuretofile reports the
// same lines to the hook once loaded back.
function show(t, src, line, fn) { ::print(t.tochar() + " " + line + " " + (fn == null ? "-" : fn) + "\n"); }
enabledebuginfo(true);
local f = compilestring("function g() {\n  return 1;\n}\ng();\n", "chunk");
local path = "sqcase_hook_lines_saved.cnut";
writeclosuretofile(path, f);
local h = loadfile(path);
setdebughook(show);
h();
setdebughook(null);

// expect: c 1 main
// expect: l 1 main
// expect: l 4 main
// expect: c 2 g
// expect: l 2 g
// expect: r 2 g
// expect: l 5 main
// expect: r 5 main
