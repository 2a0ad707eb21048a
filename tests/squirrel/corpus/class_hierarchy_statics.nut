class Base { static VERSION = 3; tag = "b"; list = []; constructor() { list.push(tag); } function who() { return "Base"; } function describe() { return who() + "/" + tag + "/" + VERSION; } }
class Mid extends Base { tag = "m"; function who() { return "Mid<" + base.who() + ">"; } }
class Leaf extends Mid { constructor() { base.constructor(); tag = "leaf"; } function who() { return "Leaf<" + base.who() + ">"; } }
local l = Leaf(), m = Mid(), b = Base();
print(l.describe() + " " + m.describe() + " " + b.describe() + "\n");
print(Base.list.len() + " " + (l.list == b.list) + " " + Leaf.VERSION + "\n");
try { Base.newfield <- 5; } catch (e) { print(e + "\n"); }
try { b.nofield = 1; } catch (e) { print(e + "\n"); }
try { Base.extra <- 1; } catch (e) { print(e + "\n"); }
class WithAttrs </ desc = "a class", version = 2 /> { </ kind = "num", min = 0 /> value = 1; </ kind = "fn" /> function f() {} plain = 3; }
print(WithAttrs.getattributes(null).desc + " " + WithAttrs.getattributes("value").kind + " " + WithAttrs.getattributes("value").min + " " + WithAttrs.getattributes("f").kind + " " + WithAttrs.getattributes("plain") + "\n");
WithAttrs.setattributes("plain", { note = "set later" }); print(WithAttrs.getattributes("plain").note + "\n");
try { WithAttrs.getattributes("nope"); } catch (e) { print(e + "\n"); }
class Counter { static instances = { n = 0 }; id = 0; constructor() { id = ++instances.n; } function _tostring() { return "Counter#" + id; } }
local cs = []; for (local i = 0; i < 3; i++) cs.push(Counter()); print(cs[0] + " " + cs[2] + " " + Counter.instances.n + "\n");
local inst = Counter(); print((inst instanceof Counter) + " " + (inst instanceof Base) + " " + (inst.getclass() == Counter) + " " + typeof inst.getclass() + "\n");
class A2 { function _typeof() { return "A2type"; } } print(typeof A2() + "\n");
local anon = class { x = 1; function get() { return x; } }; print(anon().get() + "\n");
class P { x = 0; y = 0; constructor(x = 1, y = 2) { this.x = x; this.y = y; } } local p1 = P(), p2 = P(5), p3 = P(5, 6); print(p1.x + "" + p1.y + p2.x + p2.y + p3.x + p3.y + "\n");
try { P(1, 2, 3); } catch (e) { print(e + "\n"); }
class NoCtor { v = 7; } try { NoCtor(1); } catch (e) { print(e + "\n"); } print(NoCtor().v + "\n");
print(("x" in P) + " " + ("constructor" in P) + " " + ("z" in P) + " " + P.rawin("x") + "\n");
local pi = P(); print(pi.rawget("x") + " " + ("x" in pi) + "\n");

