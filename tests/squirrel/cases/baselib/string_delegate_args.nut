// String default delegate: argument counts and types, float arguments taken as
// integers, slice/find/case bounds, bytes past ASCII left alone.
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
local s = "abc";
run([
 @() s.len(1), @() s.tointeger(10, 1), @() s.tointeger("a"), @() s.tointeger(null), @() "12".tointeger(10.9), @() "ff".tointeger(16.2),
 @() s.tofloat(1), @() s.tostring(1), @() s.slice(), @() s.slice("a"), @() s.slice(0, "a"), @() s.slice(0, 1, 2), @() s.slice(null),
 @() s.slice(1, 1), @() s.slice(3), @() s.slice(3, 3), @() s.slice(-1, 3), @() s.slice(0, -1), @() s.slice(0, -4), @() s.slice(2, 1), @() s.slice(4),
 @() s.find(), @() s.find(1), @() s.find("a", "b"), @() s.find("a", 1.5), @() s.find("c", 2.9), @() s.find("a", 0, 1), @() s.find(null),
 @() s.find("abcd"), @() s.find("a", 3), @() s.find("", 3), @() s.find("", 4), @() s.find("", -1),
 @() s.tolower(1, 2, 3), @() s.tolower("a"), @() s.toupper(null), @() s.toupper(1.5), @() s.toupper(0, 1.9), @() "ABC".tolower(1, 2), @() "abc".toupper(-1),
 @() s.weakref(), @() s.weakref(1), @() typeof s.weakref(), @() s.weakref().ref(), @() s.tochar(), @() s.foo, @() s[3], @() s[-4], @() s[-3],
 @() "Ä".len(), @() "Ä".toupper(), @() "é".toupper().len(), @() "\xe9".toupper() == "\xc9", @() "\xc9".tolower() == "\xe9",
]);
// expect: 0 E: wrong number of parameters
// expect: 1 E: cannot convert the string
// expect: 2 E: parameter 1 has an invalid type 'string' ; expected: 'integer|float'
// expect: 3 E: parameter 1 has an invalid type 'null' ; expected: 'integer|float'
// expect: 4 integer:12
// expect: 5 integer:255
// expect: 6 E: wrong number of parameters
// expect: 7 E: wrong number of parameters
// expect: 8 'abc'
// expect: 9 E: parameter 1 has an invalid type 'string' ; expected: 'integer|float'
// expect: 10 E: parameter 2 has an invalid type 'string' ; expected: 'integer|float'
// expect: 11 'a'
// expect: 12 E: parameter 1 has an invalid type 'null' ; expected: 'integer|float'
// expect: 13 ''
// expect: 14 ''
// expect: 15 ''
// expect: 16 'c'
// expect: 17 'ab'
// expect: 18 E: wrong indexes
// expect: 19 E: wrong indexes
// expect: 20 E: wrong indexes
// expect: 21 E: wrong number of parameters
// expect: 22 E: parameter 1 has an invalid type 'integer' ; expected: 'string'
// expect: 23 E: parameter 2 has an invalid type 'string' ; expected: 'integer|float'
// expect: 24 null
// expect: 25 integer:2
// expect: 26 integer:0
// expect: 27 E: parameter 1 has an invalid type 'null' ; expected: 'string'
// expect: 28 null
// expect: 29 null
// expect: 30 null
// expect: 31 null
// expect: 32 null
// expect: 33 'abc'
// expect: 34 E: parameter 1 has an invalid type 'string' ; expected: 'integer|float'
// expect: 35 E: parameter 1 has an invalid type 'null' ; expected: 'integer|float'
// expect: 36 'aBC'
// expect: 37 'Abc'
// expect: 38 'AbC'
// expect: 39 'abC'
// expect: 40 <weakref>
// expect: 41 E: wrong number of parameters
// expect: 42 'weakref'
// expect: 43 'abc'
// expect: 44 E: the index 'tochar' does not exist
// expect: 45 E: the index 'foo' does not exist
// expect: 46 E: the index '3' does not exist
// expect: 47 E: the index '-4' does not exist
// expect: 48 integer:97
// expect: 49 integer:2
// expect: 50 'Ä'
// expect: 51 integer:2
// expect: 52 bool:false
// expect: 53 bool:false
