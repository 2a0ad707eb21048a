class Weird { v = 0; constructor(v) { this.v = v; } function _cmp(o) { return v - o.v; } function _tostring() { return v; } }
local a = Weird(3), b = Weird(5);
print((a < b) + " " + (a > b) + " " + (a <= b) + " " + (a >= b) + " " + (a <=> b) + "\n");
try { print((a + "").slice(0, 10) + "\n"); } catch (e) { print("ts err " + e + "\n"); }
try { print(a.tostring().len() > 10); print("\n"); } catch (e) { print("ts2 err " + e + "\n"); }
class FCmp { function _cmp(o) { return 0.5; } } try { print((FCmp() < FCmp()) + " " + (FCmp() <=> FCmp()) + "\n"); } catch (e) { print("fcmp " + e + "\n"); }
class SCmp { function _cmp(o) { return "x"; } } try { print((SCmp() < SCmp()) + "\n"); } catch (e) { print("scmp " + e + "\n"); }
class NCmp { function _cmp(o) { return null; } } try { print((NCmp() < NCmp()) + "\n"); } catch (e) { print("ncmp " + e + "\n"); }
class Eq { function _cmp(o) { return 0; } } local e1 = Eq(), e2 = Eq(); print((e1 == e2) + " " + (e1 <= e2) + "\n");
class Callable { function _call(thisv, x) { return "called with " + x + " this=" + typeof thisv; } } local cl = Callable(); print(cl(5) + "\n");
local tcall = {}.setdelegate({ _call = function(thisv, a, b) { return a * b; } }); print(tcall(6, 7) + "\n");
class Idx { function _get(k) { return "get:" + k; } function _set(k, v) { ::print("set:" + k + "=" + v + "\n"); } }
local ix = Idx(); print(ix.foo + " " + ix[3] + " " + ix["bar"] + "\n"); ix.z = 9; ix[1] = 2;
class Gen { items = null; constructor() { items = ["a", "b", "c"]; } function _nexti(i) { if (i == null) return 0; if (i + 1 < items.len()) return i + 1; return null; } function _get(i) { if (typeof i == "integer") return items[i]; throw null; } }
foreach (k, v in Gen()) print(k + v + " "); print("\n");
local chain3 = { deep = "found in 3", _x = 1 }; local chain2 = {}.setdelegate(chain3); local chain1 = {}.setdelegate(chain2); print(chain1.deep + "\n");
local addm = { _add = function(o) { return "added " + o; } }; local ta = {}.setdelegate(addm); print((ta + 1) + "\n");
local ch2 = {}.setdelegate({}.setdelegate(addm)); try { print((ch2 + 2) + "\n"); } catch (e) { print("chain meta " + e + "\n"); }
class Unm { function _unm() { return "neg"; } } print(-Unm() + "\n");
class ModDiv { function _div(o) { return "div" + o; } function _modulo(o) { return "mod" + o; } } print((ModDiv() / 2) + " " + (ModDiv() % 3) + "\n");
class Rev { function _add(o) { return "rev"; } } try { print((1 + Rev()) + "\n"); } catch (e) { print("rev " + e + "\n"); }
class Cl { n = 0; function _cloned(orig) { n = orig.n + 100; } } local o1 = Cl(); o1.n = 5; print((clone o1).n + "\n");
class TO { function _typeof() { return 42; } } print(typeof TO() + "\n");
local inst = Weird(1); inst.v = "str"; print(inst.v + "\n");
class Over { function _get(k) { if (k == "virtual") return 99; throw null; } real = 1; } local ov = Over(); print(ov.real + " " + ov.virtual + "\n"); try { print(ov.nothing + "\n"); } catch (e) { print(e + "\n"); }
