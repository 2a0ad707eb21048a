// Captured variables: shared between closures, per-iteration body locals,
// one loop variable for the whole loop, captures that outlive their frame.
function counter() {
    local n = 0;
    return { inc = function() { return ++n; }, get = function() { return n; } };
}
local c = counter();
c.inc(); c.inc();
print(c.get() + "\n");
local fs = [];
for (local i = 0; i < 3; i++) { local j = i * 10; fs.push(function() { return i + ":" + j; }); }
local s = "";
foreach (f in fs) s += f() + " ";
print(s + "\n");
local gs = [];
foreach (k, v in [5, 6]) gs.push(@() v);
print(gs[0]() + " " + gs[1]() + "\n");
function outer() {
    local x = 1;
    local mid = function() { return function() { x++; return x; }; };
    local f = mid();
    f();
    return [f, @() x];
}
local p = outer();
p[0]();
print(p[1]() + "\n");
local w = 0;
while (w < 2) { local cap = w; gs.push(@() cap); w++; }
print(gs[2]() + " " + gs[3]() + "\n");
// default values are evaluated once, when the function is created
local made = 0;
function mk() { made++; return []; }
function withDefault(a = mk()) { a.push(1); return a.len(); }
print(withDefault() + " " + withDefault() + " " + made + "\n");
// expect: 2
// expect: 3:0 3:10 3:20 
// expect: 6 6
// expect: 3
// expect: 0 1
// expect: 1 2 1
