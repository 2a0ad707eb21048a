function range(a, b, step = 1) { for (local i = a; step > 0 ? i < b : i > b; i += step) yield i; }
function take(g, n) { local r = []; foreach (v in g) { if (r.len() >= n) break; r.push(v); } return r; }
function primes() { local found = []; for (local n = 2; ; n++) { local ok = true; foreach (p in found) { if (p * p > n) break; if (n % p == 0) { ok = false; break; } } if (ok) { found.push(n); yield n; } } }
function joinA(a) { local s = ""; foreach (i, v in a) s += (i ? "," : "") + v; return s; }
print(joinA(take(range(0, 10), 100)) + "\n");
print(joinA(take(range(10, 0, -3), 100)) + "\n");
print(joinA(take(primes(), 20)) + "\n");
local g = range(0, 3);
print(typeof g + " " + g.getstatus() + "\n");
print(resume g + " " + g.getstatus() + "\n");
print(resume g + "\n"); print(resume g + "\n");
local r = resume g; print(r + " " + g.getstatus() + "\n");
try { resume g; } catch (e) { print("err: " + e + "\n"); }
function fibgen() { local a = 0, b = 1; while (true) { yield a; local t = a + b; a = b; b = t; } }
local fg = fibgen(); local out = []; for (local i = 0; i < 48; i++) out.push(resume fg); print(joinA(out.slice(40)) + "\n");
foreach (i, v in range(5, 8)) print(i + ":" + v + " "); print("\n");
function gen2() { local x = 0; yield 1; print("got " + x + "\n"); yield 2; }
local g2 = gen2(); print(resume g2 + "\n"); print(resume g2 + "\n");
