// Table and array work: fill, read back, update, sort.
local t = {};
for (local i = 0; i < 200000; i++) t["k" + (i % 5000)] <- i;
local a = [];
for (local i = 0; i < 500000; i++) a.push(i * 7 % 1000);
local sum = 0;
foreach (v in a) sum += v;
for (local i = 0; i < a.len(); i++) a[i] = a[i] + 1;
local b = a.slice(0, 50000);
b.sort();
foreach (k, v in t) sum += v;
return sum + b[0] + b.top();
