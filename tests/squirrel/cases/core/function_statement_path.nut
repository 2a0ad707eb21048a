// 'function a::b()' starts its path at 'this' (here the root table), even
// where a local has the first name; 'class a.b' starts at the local.
::ns <- { tag = "global" };
local ns = { tag = "local" };
function ns::helper() { return "helper"; }
print(("helper" in ns) + " " + ("helper" in ::ns) + "\n");
local holder = { sub = {} };
local define = function() { function sub::deep() { return "deep"; } function top() { return "top"; } };
define.call(holder);
print(holder.sub.deep() + " " + holder.top() + "\n");
local q = {};
class q.K { v = 1; }
print(typeof q.K + " " + ("K" in getroottable()) + "\n");
try { compilestring("local t = {}; function t.f() {}"); } catch (e) { print(e + "\n"); }
// expect: false true
// expect: deep top
// expect: class false
// expect: expected '('
