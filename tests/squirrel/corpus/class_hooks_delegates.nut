local log = [];
class Base {
  function _inherited(attr) { log.push("inherited by " + (typeof this) + " attr=" + (attr == null ? "none" : attr.tag)); }
  function _newmember(idx, val, attr, isstatic) { log.push("newmember " + idx + " " + typeof val + " " + isstatic + " " + (attr == null ? "-" : attr.k)); rawset(idx, val); }
}
class D1 extends Base { x = 1; function f() {} static s = 2; }
class D2 extends Base </ tag = "T" /> { </ k = "kk" /> y = 2; }
D1.later <- 5;
foreach (l in log) print(l + "\n");
print(D1.x + " " + D1.later + " " + D2.y + "\n");
class NoRaw { function _newmember(i, v, a, s) { print("nm " + i + "\n"); } }
class Sub extends NoRaw { a = 1; b = 2; }
print(("a" in Sub) + "\n");
local tlog = [];
local deleg = { _newslot = function(k, v) { tlog.push("newslot " + k); rawset(k, v * 2); }, _delslot = function(k) { tlog.push("delslot " + k); rawdelete(k); }, _set = function(k, v) { tlog.push("set " + k); throw null; }, _get = function(k) { tlog.push("get " + k); return "dflt_" + k; } };
local tt = {}.setdelegate(deleg);
tt.a <- 5; print(tt.a + "\n"); print(tt.missing + "\n"); delete tt.a; print(("a" in tt) + "\n");
try { tt.q = 1; } catch (e) { print("set err: " + e + "\n"); }
foreach (l in tlog) print(l + "\n");
