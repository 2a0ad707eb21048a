// Default delegate functions called on a value of another type: tostring and
// clear take any value, setdelegate names the type it refuses, the others
// check their 'this'.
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
local a = [1, 2], t = { x = 1 }, d = {};
run([
 @() "".tostring.call(5), @() [].tostring.call("s"), @() {}.tostring.call(1.5), @() {}.tostring.call(true),
 @() ({}.clear.call(a), a.len()), @() [].clear.call(t).len(), @() t.len(), @() {}.clear.call("s"), @() [].clear.call(1),
 @() {}.setdelegate.call([], d), @() {}.setdelegate.call(t, d) == t, @() {}.getdelegate.call(t) == d, @() {}.getdelegate.call([]), @() {}.getdelegate.call("s"),
 @() {}.setdelegate.call(t, 1), @() {}.len.call([]), @() [].len.call({}), @() "".len.call([]), @() (1).tostring.call("x"), @() (1).tofloat.call("2"),
 @() [].append.call(t, 1), @() "".slice.call([1, 2, 3], 1), @() [].slice.call("abc", 1),
]);
// expect: 0 '5'
// expect: 1 's'
// expect: 2 '1.5'
// expect: 3 'true'
// expect: 4 integer:0
// expect: 5 E: the index 'len' does not exist
// expect: 6 integer:0
// expect: 7 E: clear only works on table and array
// expect: 8 E: clear only works on table and array
// expect: 9 E: unexpected type array
// expect: 10 bool:true
// expect: 11 bool:true
// expect: 12 E: wrong type
// expect: 13 E: wrong type
// expect: 14 E: parameter 1 has an invalid type 'integer' ; expected: 'null|table'
// expect: 15 E: parameter 0 has an invalid type 'array' ; expected: 'table'
// expect: 16 E: parameter 0 has an invalid type 'table' ; expected: 'array'
// expect: 17 E: parameter 0 has an invalid type 'array' ; expected: 'string'
// expect: 18 'x'
// expect: 19 E: parameter 0 has an invalid type 'string' ; expected: 'integer|float|bool'
// expect: 20 E: parameter 0 has an invalid type 'table' ; expected: 'array'
// expect: 21 E: parameter 0 has an invalid type 'array' ; expected: 'string'
// expect: 22 E: parameter 0 has an invalid type 'string' ; expected: 'array'
