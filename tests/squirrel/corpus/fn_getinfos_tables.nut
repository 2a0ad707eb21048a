function show(fn) { local i = fn.getinfos(); local ks = []; foreach (k, v in i) ks.push(k); ks.sort(); local s = ""; foreach (k in ks) { local v = i[k]; if (typeof v == "array") { local a = "["; foreach (x in v) a += x + ","; v = a + "]"; } s += k + "=" + v + " "; } print(s + "\n"); }
function f1(a, b = 2, c = "x") {}
function f2(...) {}
local f3 = @(x) x;
class K { function m(p) {} constructor(a, b) {} }
show(f1); show(f2); show(f3); show(K.m); show(K.constructor);
show(print); show([].push); show("".slice); show(show);
function gen() { yield 1; } show(gen);
local bound = f1.bindenv({}); show(bound);
print(f1.getinfos().src + " " + typeof f1.getinfos().defparams + "\n");
