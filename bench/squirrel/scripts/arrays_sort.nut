// Array sort with and without a comparator.
local seed = 12345;
function rnd() { seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF; return seed; }
local src = [];
for (local i = 0; i < 60000; i++) src.push(rnd() % 100000);
local a = clone src;
a.sort();
local b = clone src;
b.sort(@(x, y) y <=> x);
local c = [];
foreach (v in src) c.push({ k = v });
c.sort(function(x, y) { return x.k <=> y.k; });
local d = [];
for (local i = 0; i < 30000; i++) d.push("s" + (rnd() % 50000));
d.sort();
print(a[0] + " " + a.top() + " " + b[0] + " " + c[100].k + " " + d[0] + " " + d.top() + "\n");
