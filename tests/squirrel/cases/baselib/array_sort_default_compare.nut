// array.sort without a comparator on values of mixed types, instances with and
// without _cmp, and comparators returning bools or floats; <=> on the same.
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
local C = class { v = 0; constructor(x) { v = x; } function _cmp(o) { return v <=> o.v; } };
local N = class { v = 0; constructor(x) { v = x; } };
run([
 @() [{}, {}].sort(), @() [[], []].sort(), @() [null, null].sort(), @() [true, false].sort(), @() [null, 1].sort(), @() [1, null].sort(), @() ["b", "a", "c"].sort(),
 @() [1, 1.5, 0, -2.5].sort(), @() [C(2), C(1)].sort(), @() [N(2), N(1)].sort(), @() [C(1), 5].sort(), @() [5, C(1)].sort(), @() [print, print].sort(),
 @() [1, "1"].sort(), @() ["1", 1].sort(), @() [true, 1].sort(), @() [[], {}].sort(), @() [1.5, "x"].sort(),
 @() (function() { local a = [C(3), C(1), C(2)]; a.sort(); return a[0].v * 100 + a[1].v * 10 + a[2].v; })(),
 @() (function() { local a = ["b", "a", "B", "A", "", "aa"]; a.sort(); local s = ""; foreach (x in a) s += "[" + x + "]"; return s; })(),
 @() (function() { local a = [3, 1, 2]; a.sort(@(x, y) y <=> x); return a[0]; })(),
 @() (function() { local a = [3, 1, 2]; a.sort(@(x, y) x > y); return "" + a[0] + a[1] + a[2]; })(),
 @() (function() { local a = [3, 1, 2]; a.sort(@(x, y) x < y ? -1.5 : 1.5); return "" + a[0] + a[1] + a[2]; })(),
 @() 1 <=> "a", @() "a" <=> "b", @() null <=> null, @() C(1) <=> C(2),
]);
// expect: 0 null
// expect: 1 null
// expect: 2 null
// expect: 3 null
// expect: 4 null
// expect: 5 null
// expect: 6 null
// expect: 7 null
// expect: 8 null
// expect: 9 null
// expect: 10 E: comparison between 'instance' and '5'
// expect: 11 E: comparison between '5' and 'instance'
// expect: 12 null
// expect: 13 E: comparison between '1' and '1'
// expect: 14 E: comparison between '1' and '1'
// expect: 15 E: comparison between 'bool' and '1'
// expect: 16 E: comparison between 'array' and 'table'
// expect: 17 E: comparison between '1.5' and 'x'
// expect: 18 integer:123
// expect: 19 '[][A][B][a][aa][b]'
// expect: 20 integer:3
// expect: 21 E: numeric value expected as return value of the compare function
// expect: 22 '123'
// expect: 23 E: comparison between '1' and 'a'
// expect: 24 integer:-1
// expect: 25 integer:0
// expect: 26 integer:-1
