// Arrays large enough to be buffers of their own: results of map, filter and
// slice built while the callbacks make garbage (and collections run), clones,
// and arrays that shrink (pop, resize, remove, clear) and grow again read
// back exactly what was written, never stale items past their end.
local n = 4096;
local a = [];
for (local i = 0; i < n; i++) a.push(i);
local m = a.map(function(x) { local junk = "g" + x + [x]; return x * 2; });
local f = m.filter(function(i, x) { local junk = { k = "f" + i }; return x % 3 == 0; });
local s = a.slice(100, 3100);
local c = clone a;
collectgarbage();
local sum = 0;
foreach (x in m) sum += x;
print(m.len() + " " + sum + " " + f.len() + " " + f.top() + " " + s.len() + " " + s[0] + " " + s.top() + " " + c[n - 1] + "\n");
// pop to just below half (the items left are all intact), then grow back:
// the re-grown items are the new ones
local k = n / 2 - 1;
while (c.len() > k) c.pop();
local bad = 0;
for (local i = 0; i < k; i++) if (c[i] != i) bad++;
print(c.len() + " " + c.top() + " " + bad + "\n");
for (local i = k; i < n; i++) c.push(-i);
for (local i = 0; i < n; i++) if (c[i] != (i < k ? i : -i)) bad++;
print(c.len() + " " + bad + "\n");
// resize down then up: the new items are null or the fill value
c.resize(600);
c.resize(n);
local nulls = 0;
foreach (x in c) if (x == null) nulls++;
c.resize(500);
c.resize(n, 7);
print(nulls + " " + c[499] + " " + c[500] + " " + c[n - 1] + "\n");
// remove shrinks it too
for (local i = 0; i < 3000; i++) c.remove(c.len() - 1);
c.append("end");
print(c.len() + " " + c.top() + " " + c[c.len() - 2] + "\n");
c.clear();
c.extend(a);
print(c.len() + " " + c[0] + " " + c[n - 1] + "\n");
// expect: 4096 16773120 1366 8190 3000 100 3099 4095
// expect: 2047 2046 0
// expect: 4096 0
// expect: 3496 499 7 7
// expect: 1097 end 7
// expect: 4096 0 4095
