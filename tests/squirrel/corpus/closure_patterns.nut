function makeCounter(start = 0) { local n = start; return { inc = function() { return ++n; }, dec = function() { return --n; }, get = @() n }; }
local c1 = makeCounter(), c2 = makeCounter(10);
c1.inc(); c1.inc(); c2.dec(); print(c1.get() + " " + c2.get() + "\n");
local fns = []; for (local i = 0; i < 5; i++) fns.push(@() i * i); foreach (f in fns) print(f() + " "); print("\n");
local fns2 = []; foreach (i, v in [10, 20, 30]) { local cap = v; fns2.push(function() { return cap + i; }); } foreach (f in fns2) print(f() + " "); print("\n");
function compose(...) { local fs = vargv; return function(x) { for (local i = fs.len() - 1; i >= 0; i--) x = fs[i](x); return x; }; }
print(compose(@(x) x + 1, @(x) x * 2, @(x) x - 3)(10) + "\n");
function curry(f, a) { return @(b) f(a, b); } print(curry(@(x, y) x * 100 + y, 7)(8) + "\n");
function memo(f) { local cache = {}; return function(n) { if (n in cache) return cache[n]; local r = f(n); cache[n] <- r; return r; }; }
local calls = 0; local fib; fib = memo(function(n) { calls++; return n < 2 ? n : fib(n - 1) + fib(n - 2); }); print(fib(40) + " calls=" + calls + "\n");
local obj = { v = 5 }; local f = function() { return this.v; }; local bound = f.bindenv(obj); print(bound() + " " + f.call({ v = 9 }) + " " + f.pcall({v=1}) + "\n");
print(f.acall([{v = 3}]) + " " + f.pacall([{v = 4}]) + "\n");
local info = compose.getinfos(); print(info.name + " " + info.varargs + " " + info.parameters.len() + "\n");
local g = function(a, b = 2, c = 3) {}; local gi = g.getinfos(); print(gi.parameters.len() + " " + gi.defparams.len() + " " + gi.defparams[0] + "\n");
function outer() { local x = 1; function inner() { return x + 1; } x = 10; return inner(); } print(outer() + "\n");
local acc = 0; [1, 2, 3].apply(function(v) { acc += v; return v; }); print(acc + "\n");
local self_ref = function(n) { return n <= 1 ? 1 : n * callee()(n - 1); }; print(self_ref(10) + "\n");
function varf(a, ...) { return a + vargv.len() + (vargv.len() ? vargv[0] : 0); } print(varf(1) + " " + varf(1, 5, 6) + "\n");
local lam = @(x, y = 10) x + y; print(lam(1) + " " + lam(1, 2) + "\n");
function tail(n, acc = 0) { if (n == 0) return acc; return tail(n - 1, acc + n); } print(tail(10000) + "\n");
local nested = function() { return function() { return function() { return "deep"; }; }; }; print(nested()()() + "\n");
