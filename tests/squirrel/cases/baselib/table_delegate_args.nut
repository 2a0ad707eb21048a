// Table default delegate: argument counts and types, raw access around
// delegates, keys of every kind; a _tostring that returns no string gives the
// default text.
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
local t = { a = 1, b = null };
local d = { x = 9, _get = null };
run([
 @() t.len(), @() t.len(1), @() {}.len(),
 @() t.rawget("a"), @() t.rawget("b"), @() t.rawget("zz"), @() t.rawget(), @() t.rawget(1, 2), @() t.rawget(null), @() t.rawget(1.5),
 @() t.rawset("c", 3), @() t.c, @() t.rawset(), @() t.rawset("c"), @() t.rawset(null, 1), @() t.rawset(0.0 / 0.0, 1), @() t.rawset(1.0, "f"), @() t.rawget(1),
 @() t.rawset(2, "i"), @() t.rawget(2.0), @() t.rawset("c", 3, 4),
 @() t.rawdelete("c"), @() t.rawdelete("zz"), @() t.rawdelete(), @() t.rawdelete(null), @() t.rawdelete("a", 1), @() t.rawdelete("b"),
 @() t.rawin("a"), @() t.rawin("b"), @() t.rawin("zz"), @() t.rawin(), @() t.rawin(null), @() t.rawin(1, 2), @() t.rawin(1.0),
 @() t.weakref().ref() == t, @() t.weakref(1), @() typeof t.tostring(), @() t.tostring(1),
 @() { _tostring = @() "T" }.tostring().slice(0, 7), @() {}.setdelegate({ _tostring = @() "D" }).tostring(), @() {}.setdelegate({ _tostring = @() 5 }).tostring().slice(0, 7),
 @() {}.setdelegate({ _tostring = @() null }).tostring().slice(0, 7), @() {}.setdelegate({ _tostring = function() { throw "x"; } }).tostring(),
 @() t.clear() == t, @() t.len(), @() t.clear(1),
 @() t.setdelegate(d) == t, @() t.x, @() t.getdelegate() == d, @() t.setdelegate(null) == t, @() t.getdelegate(), @() t.setdelegate(), @() t.setdelegate(1),
 @() t.setdelegate([]), @() t.setdelegate(d, 1), @() t.getdelegate(1), @() t.setdelegate(t), @() d.setdelegate(t) && t.setdelegate(d),
 @() ("x" in t), @() t.rawin("x"), @() t.rawget("x"), @() t.setdelegate(class {}), @() t.setdelegate((class {})()),
 @() t.foo(), @() t.keys, @() {}.filter, @() typeof {}.map, @() typeof {}.values,
]);
// expect: 0 integer:2
// expect: 1 E: wrong number of parameters
// expect: 2 integer:0
// expect: 3 integer:1
// expect: 4 null
// expect: 5 E: the index doesn't exist
// expect: 6 E: wrong number of parameters
// expect: 7 E: wrong number of parameters
// expect: 8 E: the index doesn't exist
// expect: 9 E: the index doesn't exist
// expect: 10 null
// expect: 11 integer:3
// expect: 12 E: wrong number of parameters
// expect: 13 E: wrong number of parameters
// expect: 14 E: null key
// expect: 15 null
// expect: 16 null
// expect: 17 E: the index doesn't exist
// expect: 18 null
// expect: 19 E: the index doesn't exist
// expect: 20 E: wrong number of parameters
// expect: 21 integer:3
// expect: 22 null
// expect: 23 E: wrong number of parameters
// expect: 24 null
// expect: 25 E: wrong number of parameters
// expect: 26 null
// expect: 27 bool:true
// expect: 28 bool:false
// expect: 29 bool:false
// expect: 30 E: wrong number of parameters
// expect: 31 bool:false
// expect: 32 E: wrong number of parameters
// expect: 33 bool:true
// expect: 34 bool:true
// expect: 35 E: wrong number of parameters
// expect: 36 'string'
// expect: 37 E: wrong number of parameters
// expect: 38 '(table '
// expect: 39 'D'
// expect: 40 '(table '
// expect: 41 '(table '
// expect: 42 E: x
// expect: 43 bool:false
// expect: 44 integer:0
// expect: 45 E: wrong number of parameters
// expect: 46 bool:true
// expect: 47 integer:9
// expect: 48 bool:true
// expect: 49 bool:true
// expect: 50 null
// expect: 51 E: wrong number of parameters
// expect: 52 E: parameter 1 has an invalid type 'integer' ; expected: 'null|table'
// expect: 53 E: parameter 1 has an invalid type 'array' ; expected: 'null|table'
// expect: 54 E: wrong number of parameters
// expect: 55 E: wrong number of parameters
// expect: 56 E: delagate cycle
// expect: 57 E: delagate cycle
// expect: 58 bool:false
// expect: 59 bool:false
// expect: 60 E: the index doesn't exist
// expect: 61 E: parameter 1 has an invalid type 'class' ; expected: 'null|table'
// expect: 62 E: parameter 1 has an invalid type 'instance' ; expected: 'null|table'
// expect: 63 E: the index 'foo' does not exist
// expect: 64 E: the index 'keys' does not exist
// expect: 65 E: the index 'filter' does not exist
// expect: 66 E: the index 'map' does not exist
// expect: 67 E: the index 'values' does not exist
