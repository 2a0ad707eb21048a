local fs = [];
for (local i = 0; i < 3; i++) { local j = i * 10; fs.push(function() { return i + ":" + j++; }); }
foreach (f in fs) print(f() + " " + f() + " | "); print("\n");
local gs = []; local k = 0; while (k < 3) { local kk = k; gs.push(@() kk); k++; } foreach (g in gs) print(g()); print("\n");
local hs = []; foreach (idx, val in ["a", "b", "c"]) hs.push(@() idx + val); foreach (h in hs) print(h()); print("\n");
function pair() { local shared = 0; return [function() { return ++shared; }, function() { return shared * 100; }]; }
local p = pair(); p[0](); p[0](); print(p[1]() + "\n");
local q = pair(); print(q[1]() + " " + p[1]() + "\n");
function gen() { local n = 0; local inc = function() { n += 5; }; for (local i = 0; i < 4; i++) { inc(); yield n; } }
foreach (v in gen()) print(v + " "); print("\n");
local th = newthread(function() { local c = 0; local f = function() { return ++c; }; suspend(f); f(); return f; });
local f1 = th.call(); print(f1() + " "); local f2 = th.wakeup(); print(f2() + " " + (f1 == f2) + " " + f1() + "\n");
function counterFactory() { local count = 0; local api = {}; api.inc <- function() { count++; return api; }; api.get <- @() count; return api; }
local cf = counterFactory(); cf.inc().inc().inc(); print(cf.get() + "\n");
local x = 1; local cap = @() x; x = 2; print(cap() + "\n");
function shadow() { local x = "outer"; local r = []; { local x = "inner"; r.push(@() x); } r.push(@() x); return r; }
local sh = shadow(); print(sh[0]() + " " + sh[1]() + "\n");
local deep = function() { local a = 1; return function() { local b = 2; return function() { local c = 3; return function() { return a + b + c; }; }; }; };
print(deep()()()() + "\n");
local acc = []; for (local i = 0; i < 3; i++) { for (local j = 0; j < 2; j++) acc.push(@() i * 10 + j); } local s = ""; foreach (f in acc) s += f() + " "; print(s + "\n");
local recur; recur = function(n) { return n ? n + recur(n - 1) : 0; }; print(recur(100) + "\n");
local early = []; for (local i = 0; i < 5; i++) { if (i == 3) break; local v = i; early.push(@() v); } s = ""; foreach (f in early) s += f(); print(s + "\n");
local contf = []; for (local i = 0; i < 5; i++) { local v = i; if (i % 2) continue; contf.push(@() v); } s = ""; foreach (f in contf) s += f(); print(s + "\n");
