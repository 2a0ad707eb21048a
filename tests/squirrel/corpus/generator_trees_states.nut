function g1() { yield 1; throw "gen error"; }
local a = g1(); print(resume a + " " + a.getstatus() + "\n");
try { resume a; } catch (e) { print("caught " + e + " " + a.getstatus() + "\n"); }
try { resume a; } catch (e) { print("again " + e + "\n"); }
local self = null; function g2() { yield 1; try { resume self; } catch (e) { yield "inner: " + e; } yield 3; }
self = g2(); print(resume self + " "); print(resume self + " "); print(resume self + "\n");
function g3() { return 5; yield 1; }
local c = g3(); print(c.getstatus() + " " + resume c + " " + c.getstatus() + "\n");
foreach (v in g3()) print("never " + v + "\n");
class Tree { val = 0; kids = null; constructor(v, k = null) { val = v; kids = k ? k : []; } function walk() { yield val; foreach (k in kids) foreach (v in k.walk()) yield v; } function depth() { yield [val, 0]; foreach (k in kids) foreach (p in k.depth()) yield [p[0], p[1] + 1]; } }
local t = Tree(1, [Tree(2, [Tree(4), Tree(5)]), Tree(3, [Tree(6, [Tree(7)])])]);
local s = ""; foreach (v in t.walk()) s += v + " "; print(s + "\n");
s = ""; foreach (p in t.depth()) s += p[0] + ":" + p[1] + " "; print(s + "\n");
try { local cl = clone g3(); print(typeof cl + "\n"); } catch (e) { print("clone gen: " + e + "\n"); }
function g4(n) { for (local i = 0; i < n; i++) { yield i; } }
local d = g4(3); local outs = []; while (d.getstatus() != "dead") outs.push(resume d); foreach (o in outs) print(o + ","); print("\n");
function fib() { local a = 0, b = 1; while (true) { yield a; local t = a; a = b; b = t + b; } }
local f = fib(), fs = []; for (local i = 0; i < 50; i++) fs.push(resume f); print(fs[46] + " " + fs[47] + " " + fs[49] + "\n");
local gens = []; for (local i = 0; i < 3; i++) gens.push((function(k) { for (local j = 0; j < 3; j++) yield k * 10 + j; })(i));
local rr = []; for (local round = 0; round < 3; round++) foreach (g in gens) rr.push(resume g); s = ""; foreach (v in rr) s += v + " "; print(s + "\n");
function gthis() { yield typeof this; } local holder = {}; print(resume gthis() + " " + resume gthis.call(holder) + "\n");
local gy = (function() { yield; yield 2; })(); print(resume gy + "|" + resume gy + "|" + gy.getstatus() + "\n");
