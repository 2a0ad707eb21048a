// Values a native holds while it calls back into the script (sort, map,
// filter, reduce) survive a garbage collection run inside the callback.
function churn() { local t = {}; t.self <- t; collectgarbage(); }
local a = [];
for (local i = 0; i < 40; i++) a.push({ v = (i * 7) % 40, s = "n" + i });
a.sort(function(x, y) { churn(); return x.v <=> y.v; });
local ok = true;
foreach (i, e in a) if (e.v != i) ok = false;
local m = a.map(function(e) { churn(); return e.s + "!"; });
local f = a.filter(function(i, e) { churn(); return e.v % 2 == 0; });
local r = a.reduce(function(p, e) { churn(); return (typeof p == "table" ? p.v : p) + e.v; });
print(ok + " " + m[0] + " " + f.len() + " " + r + "\n");
// expect: true n0! 20 780
