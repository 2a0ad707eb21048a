// getstackinfos of a negative level: a table with nothing known (func and src
// 'unknown', line 0, no locals), on the running VM and on threads.
foreach (l in [-1, -2, -5, -100]) { local t = getstackinfos(l); if (t == null) { print(l + " null\n"); continue; } print(l + " " + t.func + " " + t.src + " " + t.line + " " + t.locals.len() + "\n"); }
function f() { return getstackinfos(-1); } local t = f(); print(t == null ? "null\n" : t.func + "\n");
local th = newthread(function() { suspend(1); }); th.call(); local t = th.getstackinfos(-3); print(t.func + " " + t.line + "\n"); print((newthread(@() 0).getstackinfos(-1) == null) + "\n");
// expect: -1 unknown unknown 0 0
// expect: -2 unknown unknown 0 0
// expect: -5 unknown unknown 0 0
// expect: -100 unknown unknown 0 0
// expect: unknown
// expect: unknown 0
// expect: false
