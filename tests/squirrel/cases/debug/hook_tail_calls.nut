// A returned call is a tail call whatever holds the function called: the hook
// sees the callee's return once for it and once for each frame it replaced.
function hook(t, src, line, fn) { ::print(t.tochar() + " " + line + " " + (fn == null ? "-" : fn) + "\n"); }
function f() { return 1; }
function g() { return f; }
local t = { f = f };
::tt <- t;
local cases = [
    @(u) g()(),
    @(u) t.f(),
    @(u) t.rawget("f")(),
    function(u) { return tt.f(); },
    function(u) { return u.f(); },
];
setdebughook(hook);
foreach (c in cases) c(t);
setdebughook(null);

// expect: c 9 -
// expect: c 5 g
// expect: r 5 g
// expect: c 4 f
// expect: r 4 f
// expect: r 4 f
// expect: c 10 -
// expect: c 4 f
// expect: r 4 f
// expect: r 4 f
// expect: c 11 -
// expect: c 4 f
// expect: r 4 f
// expect: r 4 f
// expect: c 12 -
// expect: c 4 f
// expect: r 4 f
// expect: r 4 f
// expect: c 13 -
// expect: c 4 f
// expect: r 4 f
// expect: r 4 f
