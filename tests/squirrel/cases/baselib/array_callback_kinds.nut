// Every kind of function an array native may call back, each over several
// elements: its 'this', its arguments and its temporaries must be fresh on
// every call, whatever the previous call left behind.
function twice(x) { return x * 2; }
local a = [1, 2, 3, 4, 5];
local env = { k = 10 };
local show = function(arr) { local r = ""; foreach (x in arr) r += x + ","; return r; };
local cases = [
    // a tail call moves its callee over the slots of the called function
    ["tail call", @() show(a.map(@(x) twice(x)))],
    ["tail call, reduce", @() a.reduce(@(p, q) twice(p + q))],
    // a bound environment is 'this' on every call
    ["bound env", @() show(a.map(function(x) { return x + this.k; }.bindenv(env)))],
    ["this is the root", @() show(a.map(function(x) { return this == getroottable(); }))],
    // a local left unassigned reads null, not the previous call's value
    ["fresh locals", @() show(a.map(function(x) { local y; if (x == 1) y = 5; return y == null ? "n" : y; }))],
    ["defaults", @() show(a.map(function(x, y = 7) { return x + y; }))],
    ["varargs", @() show(a.map(function(...) { return vargv.len() + vargv[0]; }))],
    ["generator", @() typeof a.map(function(x) { yield x; })[4]],
    ["native", @() show(a.map(type))],
    ["captured", @() show(a.map(function(x) { local z = x * 3; return @() z; }).map(@(f) f()))],
    ["nested", @() show(a.map(@(x) [x, x + 1].map(@(y) y * x).reduce(@(p, q) p + q)))],
    ["filter", @() show(a.filter(function(i, x) { local t = i & 1; return t == 0; }))],
    ["wrong arity", @() a.map(@(p, q) p)],
    ["caught inside", @() show(a.map(function(x) { try { if (x & 1) throw x; } catch (e) { return -e; } return x; }))],
    ["thrown at 3", @() a.map(function(x) { if (x == 3) throw "boom"; return x; })],
];
foreach (c in cases) {
    try { print(c[0] + ": " + c[1]() + "\n"); }
    catch (e) { print(c[0] + ": E " + e + "\n"); }
}
local b = [5, 1, 4, 3, 2];
b.sort(function(p, q) { local d = p - q; return d; });
print(show(b) + "\n");
b.sort(@(p, q) q <=> p);
print(show(b) + "\n");
// a debug hook set by one call sees the calls after it
local calls = 0;
function cb(x) {
    if (x == 2) setdebughook(function(t, s, l, n) { if (t == 'c' && n == "cb") calls++; });
    return x;
}
[1, 2, 3, 4].map(cb);
setdebughook(null);
print("hook " + calls + "\n");
// expect: tail call: 2,4,6,8,10,
// expect: tail call, reduce: 98
// expect: bound env: 11,12,13,14,15,
// expect: this is the root: false,false,false,false,false,
// expect: fresh locals: 5,n,n,n,n,
// expect: defaults: 8,9,10,11,12,
// expect: varargs: 2,3,4,5,6,
// expect: generator: generator
// expect: native: integer,integer,integer,integer,integer,
// expect: captured: 3,6,9,12,15,
// expect: nested: 3,10,21,36,55,
// expect: filter: 1,3,5,
// expect: wrong arity: E wrong number of parameters
// expect: caught inside: -1,2,-3,4,-5,
// expect: thrown at 3: E boom
// expect: 1,2,3,4,5,
// expect: 5,4,3,2,1,
// expect: hook 2
