// Generator pipelines: sources, filters and maps chained as generators, a
// generator whose last return hands its result to another function, and
// recursive generators over a tree.
function range(n) { for (local i = 0; i < n; i++) yield i; }
function filter(g, pred) { foreach (v in g) if (pred(v)) yield v; }
function map(g, f) { foreach (v in g) yield f(v); }
function take(g, n) { local out = []; foreach (v in g) { if (out.len() == n) break; out.push(v); } return out; }
local primes = filter(range(1000), function(n) {
  if (n < 2) return false;
  for (local d = 2; d * d <= n; d++) if (n % d == 0) return false;
  return true;
});
print("primes " + take(map(primes, @(p) p * p), 8).reduce(@(a, b) a + " " + b) + "\n");

// a chain of 200 generators, each adding one
local g = range(5);
for (local i = 0; i < 200; i++) g = map(g, @(v) v + 1);
local got = [];
foreach (v in g) got.push(v);
print("chained " + got.reduce(@(a, b) a + " " + b) + "\n");

// the generator's final value comes from a call that replaces its frame
function summary(items) { return "n=" + items.len() + " last=" + items.top(); }
function collect(n) {
  local items = [];
  for (local i = 1; i <= n; i++) { items.push(i * i); yield i; }
  return summary(items);
}
local c = collect(4), steps = [];
while (c.getstatus() == "suspended") steps.push(resume c);
print("collect " + steps.reduce(@(a, b) a + " " + b) + " " + c.getstatus() + "\n");

// a recursive generator walking a tree
function tree(d) { return d == 0 ? null : {v = d, l = tree(d - 1), r = tree(d - 1)}; }
function walk(t) {
  if (t == null) return;
  foreach (v in walk(t.l)) yield v;
  yield t.v;
  foreach (v in walk(t.r)) yield v;
}
local n = 0, s = 0;
foreach (v in walk(tree(10))) { n++; s += v; }
print("walk " + n + " values, sum " + s + "\n");

// generators as coroutines: two producers interleaved
function producer(tag, n) { for (local i = 0; i < n; i++) yield tag + i; return tag + "end"; }
local p1 = producer("a", 3), p2 = producer("b", 5), out = [];
while (p1.getstatus() != "dead" || p2.getstatus() != "dead") {
  if (p1.getstatus() != "dead") out.push(resume p1);
  if (p2.getstatus() != "dead") out.push(resume p2);
}
print(out.reduce(@(a, b) a + "," + b) + "\n");
try { resume p1; } catch (e) { print("resume a finished one: " + e + "\n"); }
