// A table's metamethods come from its own delegate only; keys (and the
// delegate's own _get) are found further down the chain. Instances take `<-`
// through _newslot when their class has one.
function t(n, f) { try { local r = f(); print(n + " " + (r == null ? "null" : typeof r == "table" ? "table" : r) + "\n"); } catch (e) print(n + " E: " + e + "\n"); }
local inner = { function _add(o) { return 42; }, function _get(k) { return "g_" + k; }, x = 5,
                function _call(t, a) { return a; }, function _typeof() { return "TT"; }, function _unm() { return 9; } };
local mid = {}.setdelegate(inner);
local d = {a = 1}.setdelegate(mid);
local cases = [@() d + 1, @() d.zz, @() d.x, @() d(3), @() typeof d, @() -d, @() d.a, @() ("x" in d), @() d.len(),
               @() mid + 1, @() mid.zz, @() mid(4), @() typeof mid];
foreach (i, c in cases) t(i, c);
class C { function _newslot(k, v) { print("newslot " + k + " " + v + "\n"); } }
class D {}
t(20, function() { C().q <- 1; return "ok"; });
t(21, function() { D().q <- 1; return "ok"; });
// expect: 0 E: arith op + on between 'table' and 'integer'
// expect: 1 g_zz
// expect: 2 5
// expect: 3 E: attempt to call 'table'
// expect: 4 table
// expect: 5 E: attempt to negate a table
// expect: 6 1
// expect: 7 false
// expect: 8 1
// expect: 9 42
// expect: 10 g_zz
// expect: 11 4
// expect: 12 TT
// expect: newslot q 1
// expect: 20 ok
// expect: 21 E: class instances do not support the new slot operator
