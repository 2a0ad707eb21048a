// Equal keys keep the reference heapsort's order (unstable but deterministic).
local a = [[2, "a"], [1, "b"], [2, "c"], [1, "d"], [2, "e"]];
a.sort(@(x, y) x[0] <=> y[0]);
local s = "";
foreach (p in a) s += p[1];
print(s + "\n");
// expect: dbeca
