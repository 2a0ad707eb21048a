// generators as lazy streams: primes, zip, windows, cycles
function naturals(from = 0) { local n = from; while (true) yield n++; }
function take(g, n) { local r = []; if (n <= 0) return r; foreach (v in g) { r.push(v); if (r.len() >= n) break; } return r; }
function filterG(g, p) { foreach (v in g) if (p(v)) yield v; }
function mapG(g, f) { foreach (v in g) yield f(v); }
function zip(a, b) { while (true) { if (a.getstatus() == "dead" || b.getstatus() == "dead") return; local x = resume a, y = resume b; if (x == null || y == null) return; yield [x, y]; } }
function windows(arr, k) { for (local i = 0; i + k <= arr.len(); i++) yield arr.slice(i, i + k); }
function cycle(arr) { while (true) foreach (v in arr) yield v; }
local primes = filterG(naturals(2), function(n) { for (local d = 2; d * d <= n; d++) if (n % d == 0) return false; return true; });
print(take(primes, 15).reduce(@(a, b) a + "," + b) + "\n");
print(take(mapG(naturals(1), @(x) x * x * x), 8).reduce(@(a, b) a + " " + b) + "\n");
local z = take(zip(naturals(10), cycle(["a", "b", "c"])), 7); local s = ""; foreach (p in z) s += p[0] + p[1] + " "; print(s + "\n");
s = ""; foreach (w in windows([1, 2, 3, 4, 5], 3)) s += w.reduce(@(a, b) a + b) + " "; print(s + "\n");
print(take(naturals(), 0).len() + " " + take(windows([1], 2), 5).len() + "\n");
