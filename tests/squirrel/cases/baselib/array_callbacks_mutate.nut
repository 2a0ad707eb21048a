// Array callbacks that change the array: every index of the starting length is
// visited, a vanished element passes the last one read again, filter keeps the
// value it tested; find sees NaN as itself; suspending inside a callback is
// refused as a suspension through a native.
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
run([
 @() (a = [1, 2, 3]).map(function(x) { a.clear(); return x; }).len(),
 @() (a = [1, 2, 3]).map(function(x) { a.push(x); return x; }).len(),
 @() ((a = [1, 2, 3]).apply(function(x) { a.pop(); return x * 10; }), a.len()),
 @() ((a = [1, 2, 3]).apply(function(x) { a.clear(); return x * 10; }), a.len()),
 @() ((a = [1, 2, 3]).apply(function(x) { a.push(0); return x * 10; }), a.len()),
 @() (a = [1, 2, 3]).filter(function(i, v) { a.clear(); return true; }).len(),
 @() (a = [1, 2, 3]).filter(function(i, v) { a.insert(0, 9); return true; }).len(),
 @() (a = [1, 2, 3]).reduce(function(p, c) { a.clear(); return p + c; }),
 @() (a = [1, 2, 3, 4]).reduce(function(p, c) { a.pop(); return p + c; }),
 @() (a = [1, 2, 3]).reduce(function(p, c) { a.push(1); return p + c; }),
 @() ((a = [3, 1, 2]).sort(function(x, y) { a.clear(); return x <=> y; }), a.len()),
 @() ((a = [3, 1, 2]).sort(function(x, y) { a.push(0); return x <=> y; }), a.len()),
 @() ((a = [3, 1, 2, 5, 4]).sort(function(x, y) { a.resize(1); return x <=> y; }), a.len()),
 @() ((a = [1, 2]).extend(a), a.len()),
 @() ((a = [1, 2]).insert(1, a), a.len()),
 @() ((a = [1]).resize(3, a), a[2] == a),
 @() (a = array(3, [])).find(a[0]),
 @() [0.0 / 0.0].find(0.0 / 0.0),
 @() [1, 2].map(@(x) suspend(x)),
 @() [1, 2].filter(@(i, v) delete a[0]),
]);
// expect: 0 integer:3
// expect: 1 integer:3
// expect: 2 integer:0
// expect: 3 integer:0
// expect: 4 integer:6
// expect: 5 integer:3
// expect: 6 integer:3
// expect: 7 integer:5
// expect: 8 integer:9
// expect: 9 integer:6
// expect: 10 integer:0
// expect: 11 integer:9
// expect: 12 integer:1
// expect: 13 integer:4
// expect: 14 integer:3
// expect: 15 bool:true
// expect: 16 integer:0
// expect: 17 integer:0
// expect: 18 E: cannot suspend through native calls/metamethods
// expect: 19 E: attempt to delete a slot from a array
