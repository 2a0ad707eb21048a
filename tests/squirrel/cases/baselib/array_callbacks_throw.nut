// Array callbacks that throw: the error goes on (what apply changed before it
// stays), and a sort comparator's error that is no string becomes 'compare func
// failed'.
function show(v) {
    local ty = typeof v;
    if (ty == "string") return "'" + v + "'";
    if (v == null) return "null";
    if (ty == "integer" || ty == "float" || ty == "bool") return ty + ":" + v;
    return "<" + ty + ">";
}
function run(cases) {
    foreach (i, f in cases) {
        try { print(i + " " + show(f()) + "\n"); }
        catch (e) { print(i + " E: " + e + "\n"); }
    }
}
local a;
local s = function(arr) { local r = ""; foreach (x in arr) r += x + ","; return r; };
run([
 @() (a = [1, 2, 3]).apply(function(x) { if (x == 2) throw "at 2"; return x * 10; }), @() s(a),
 @() (a = [3, 1, 2]).sort(function(x, y) { if (x == 2 || y == 2) throw "cmp"; return x <=> y; }), @() s(a),
 @() (a = [1, 2, 3]).map(function(x) { if (x == 3) throw "m3"; return x; }), @() (a = [1, 2, 3]).reduce(function(p, c) { throw "r"; }),
 @() (a = [1, 2, 3]).filter(function(i, v) { throw "f" + i; }), @() (a = [5, 4, 3, 2, 1]).sort(function(x, y) { throw null; }), @() s(a),
 @() (a = [1, 2, 3]).apply(function(x) { throw x; }), @() s(a),
]);
foreach (err in [null, 5, "str", [1], 1.5]) {
    local e2 = err;
    try { [2, 1].sort(function(x, y) { throw e2; }); } catch (e) print("sort " + (e == null ? "null" : typeof e == "array" ? "array" : e) + "\n");
    try { [2, 1].map(function(x) { throw e2; }); } catch (e) print("map " + (e == null ? "null" : typeof e == "array" ? "array" : e) + "\n");
}
class C { function _cmp(o) { throw null; } }
try { [C(), C()].sort(); } catch (e) print("cmp " + (e == null ? "null" : e) + "\n");
// expect: 0 E: at 2
// expect: 1 '10,2,3,'
// expect: 2 E: cmp
// expect: 3 '3,1,2,'
// expect: 4 E: m3
// expect: 5 E: r
// expect: 6 E: f0
// expect: 7 E: compare func failed
// expect: 8 '5,4,3,2,1,'
// expect: 9 E: 1
// expect: 10 '1,2,3,'
// expect: sort compare func failed
// expect: map null
// expect: sort compare func failed
// expect: map 5
// expect: sort str
// expect: map str
// expect: sort compare func failed
// expect: map array
// expect: sort compare func failed
// expect: map 1.5
// expect: cmp null
