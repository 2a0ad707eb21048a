// Generators and closures with free variables.
function counter(n) { for (local i = 0; i < n; i++) yield i; }
local sum = 0;
foreach (v in counter(300000)) sum += v;
function makeAdder(k) { return @(x) x + k; }
local adders = [];
for (local i = 0; i < 100; i++) adders.push(makeAdder(i));
for (local i = 0; i < 5000; i++) foreach (f in adders) sum = f(sum) & 0xFFFFFF;
print((sum) + "\n");
