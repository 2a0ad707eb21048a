// Generators and foreach: results, states, errors, and containers changed while iterated.
function t(n, f) { try { local r = f(); print(n + " " + (r == null ? "null" : typeof r == "generator" ? "generator" : r) + "\n"); } catch (e) print(n + " E: " + e + "\n"); }
function g3() { yield 1; yield 2; return 3; }
function gr() { yield 1; print("got\n"); }
function ge() { yield 1; throw "ge"; }
local cases = [
  @() (function() { local g = g3(); return (resume g) + (resume g) + (resume g); })(),
  @() (function() { local g = g3(); resume g; resume g; resume g; return resume g; })(),
  @() (function() { local g = g3(); resume g; resume g; resume g; return g.getstatus(); })(),
  @() (function() { local s = 0; foreach (v in g3()) s += v; return s; })(),
  @() (function() { local s = ""; foreach (i, v in g3()) s += i + ":" + v + " "; return s; })(),
  @() (function() { local g = gr(); resume g; return resume g; })(),
  @() (function() { local g = ge(); resume g; return resume g; })(),
  @() (function() { local g = ge(); resume g; try { resume g; } catch (e) {} return g.getstatus(); })(),
  @() (function() { local g = g3(); return typeof g + g.getstatus(); })(),
  @() resume 5, @() (function() { foreach (x in 5) {} })(), @() (function() { foreach (x in null) {} return "ok"; })(),
  @() (function() { local g; g = (function() { yield resume g; })(); return resume g; })(),
  @() (function() { local c = 0; foreach (k, v in {a = 1, b = 2}) c += v; return c; })(),
  @() (function() { local s = ""; foreach (k, v in "ab") s += k + v; return s; })(),
  @() (function() { local s = 0; foreach (v in [1, 2, 3]) { if (v == 2) continue; s += v; } return s; })(),
  @() (function() { local a = [1, 2, 3]; foreach (i, v in a) { if (i == 0) a.push(9); } return a.len(); })(),
  @() (function() { local a = [1, 2, 3]; local n = 0; foreach (i, v in a) { n++; if (i == 0) a.pop(); } return n; })(),
  @() (function() { local t = {a = 1}; local n = 0; foreach (k, v in t) { n++; t.b <- 2; } return n + t.len(); })(),
  @() (function() { local s = 0; foreach (v in (class { static a = 1; static b = 2; })) s += 1; return s; })(),
  @() clone g3(),
];
foreach (i, c in cases) t(i, c);
// expect: 0 6
// expect: 1 E: resuming dead generator
// expect: 2 dead
// expect: 3 3
// expect: 4 0:1 1:2 
// expect: got
// expect: 5 null
// expect: 6 E: ge
// expect: 7 dead
// expect: 8 generatorsuspended
// expect: 9 E: trying to resume a 'integer',only genenerator can be resumed
// expect: 10 E: cannot iterate integer
// expect: 11 E: cannot iterate null
// expect: 12 E: resuming active generator
// expect: 13 3
// expect: 14 9799
// expect: 15 4
// expect: 16 4
// expect: 17 2
// expect: 18 4
// expect: 19 2
// expect: 20 E: cloning a generator
