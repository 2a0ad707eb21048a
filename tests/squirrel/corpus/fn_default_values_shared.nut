function add(x, list = []) { list.push(x); return list.len(); }
print(add(1) + " " + add(2) + " " + add(3, []) + " " + add(4) + "\n");
local counter = 0; function mk() { counter++; return counter; }
local seed = 10;
function withOuter(a = seed * 2, b = mk()) { return a + ":" + b; }
seed = 99; print(withOuter() + " " + withOuter() + " " + counter + "\n");
const LIM = 5; function withConst(a = LIM + 1) { return a; } print(withConst() + "\n");
local fns = []; for (local i = 0; i < 3; i++) fns.push(function(v = i) { return v; }); print(fns[0]() + fns[1]() + fns[2]() + "\n");
class K { function m(a, b = "dflt", c = "") { return a + b + c; } } print(K().m(1) + " " + K().m(1, 2) + " " + K().m(1, 2, 3) + "\n");
local lam = @(x = { n = 0 }) ++x.n; print(lam() + " " + lam() + " " + lam({ n = 10 }) + "\n");
function f(a, b = 2) { return a * b; } print(f.getinfos().defparams.len() + " " + f(3) + "\n");
try { f(); } catch (e) { print(e + "\n"); }
try { f(1, 2, 3); } catch (e) { print(e + "\n"); }
