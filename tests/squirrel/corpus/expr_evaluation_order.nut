local log = [];
function L(tag, v) { log.push(tag); return v; }
function flush() { local s = ""; foreach (x in log) s += x; log.clear(); return s; }
local a = [0, 0, 0];
a[L("i", 1)] = L("v", 5); print(flush() + " " + a[1] + "\n");
a[L("i", 1)] += L("v", 2); print(flush() + " " + a[1] + "\n");
local t = { x = 1 };
L("o", t)[L("k", "x")] = L("v", 9); print(flush() + " " + t.x + "\n");
L("o", t)[L("k", "x")] <- L("v", 10); print(flush() + " " + t.x + "\n");
function f(a, b, c) { return a + b + c; }
f(L("1", 1), L("2", 2), L("3", 3)); print(flush() + "\n");
L("fn", f)(L("a", 1), L("b", 2), L("c", 3)); print(flush() + "\n");
local r = L("l", 1) + L("r", 2) * L("m", 3); print(flush() + " " + r + "\n");
local c = L("c", true) ? L("t", 1) : L("f", 2); print(flush() + "\n");
local s = L("a", null) || L("b", 0) || L("c", 5); print(flush() + " " + s + "\n");
local an = L("a", 1) && L("b", null) && L("c", 5); print(flush() + " " + an + "\n");
local arr = [L("x", 1), L("y", 2), L("z", 3)]; print(flush() + "\n");
local tb = { p = L("p", 1), q = L("q", 2) }; print(flush() + "\n");
local cmp = L("l", 1) < L("r", 2); print(flush() + "\n");
local i = 0; local b = [10, 20, 30]; b[i++] += i * 100; print(i + " " + b[0] + " " + b[1] + "\n");
local j = 0; local arr2 = [0, 0, 0]; arr2[j] = j++; print(j + " " + arr2[0] + " " + arr2[1] + "\n");
local obj = { m = function(x) { return "m" + x; } }; L("obj", obj).m(L("arg", 1)); print(flush() + "\n");
local k = 1; local res = k + (k = 10) + k; print(res + "\n");
local st = "a"; st = st + (st = "b") + st; print(st + "\n");
local tt = {}; tt[L("k1", "a")] <- tt[L("k2", "b")] <- L("v", 1); print(flush() + " " + tt.a + tt.b + "\n");
foreach (x in L("iter", [1, 2])) L("body", x); print(flush() + "\n");
for (local q = L("init", 0); L("cond", q < 2); L("step", q++)) L("body", q); print(flush() + "\n");
local sw = 0; switch (L("sw", 2)) { case L("c1", 1): sw = 1; break; case L("c2", 2): sw = 2; break; case L("c3", 3): sw = 3; break; } print(flush() + " " + sw + "\n");
local neg = -L("n", 5); print(flush() + neg + "\n");
delete L("t", tt)[L("k", "a")]; print(flush() + " " + ("a" in tt) + "\n");
local inres = L("k", "b") in L("t", tt); print(flush() + " " + inres + "\n");
