// Function default delegate: call/pcall/acall/pacall argument shapes, setroot
// returning the closure, errors of natives where a script closure is needed,
// bindenv of natives (the copy must not corrupt the object list), getinfos.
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
function f(a, b = 2) { return (this == null ? "null" : typeof this) + " " + a + " " + b; }
function v(...) { return vargv.len(); }
local env = { name = "env" };
local nb = print.bindenv(env);
local root2 = {}, cls = class {}, inst = cls();
run([
 @() f.call(), @() f.call(env), @() f.call(env, 1), @() f.call(env, 1, 3), @() f.call(env, 1, 3, 4), @() f.call(null, 1), @() f.call(1, 1),
 @() v.call(null, 1, 2, 3), @() print.call(), @() type.call(null, 1), @() type.call(null), @() f.call.call(f, env, 1),
 @() f.pcall(), @() f.pcall(env, 1), @() f.pcall(env), @() (@() x).pcall(null), @() (function() { throw "t"; }).pcall(null),
 @() f.acall(), @() f.acall(1), @() f.acall([]), @() f.acall([env]), @() f.acall([env, 1]), @() f.acall([env, 1, 3, 4]), @() f.acall([env, 1], 2), @() v.acall([null, 1, 2]),
 @() f.pacall(), @() f.pacall([env, 1]), @() f.pacall([]), @() f.pacall({}),
 @() f.weakref().ref() == f, @() f.weakref(1), @() f.tostring().slice(0, 12), @() print.tostring().slice(0, 12), @() f.tostring(1),
 @() f.setroot(), @() f.setroot(1), @() f.setroot(root2) == f, @() f.getroot() == root2, @() f.setroot(null), @() f.setroot({}, 1), @() print.setroot({}), @() f.getroot(1), @() print.getroot(),
 @() f.bindenv(), @() f.bindenv(1), @() f.bindenv(null), @() f.bindenv(env)(1), @() f.bindenv(env).call({}, 1), @() f.bindenv([])(1), @() f.bindenv("s"),
 @() f.bindenv(cls)(1), @() f.bindenv(inst)(1), @() f.bindenv(env, 1), @() nb.call({}, "x"), @() nb(5), @() typeof nb,
 @() f.getinfos(1), @() f.getinfos().name, @() f.getinfos().native, @() f.getinfos().parameters.len(), @() f.getinfos().parameters[1], @() f.getinfos().defparams.len(),
 @() f.getinfos().defparams[0], @() f.getinfos().varargs, @() v.getinfos().varargs, @() v.getinfos().parameters.len(), @() (@() 0).getinfos().name,
 @() print.getinfos().name, @() print.getinfos().native, @() print.getinfos().paramscheck, @() type.getinfos().paramscheck, @() array.getinfos().paramscheck,
 @() array.getinfos().typecheck.len(), @() array.getinfos().typecheck[1], @() typeof f.getinfos().src, @() print.getinfos().typecheck,
 @() f.call.getinfos().name, @() f.foo,
]);
// expect: 0 E: wrong number of parameters
// expect: 1 E: wrong number of parameters
// expect: 2 'table 1 2'
// expect: 3 'table 1 3'
// expect: 4 E: wrong number of parameters
// expect: 5 'null 1 2'
// expect: 6 'integer 1 2'
// expect: 7 integer:3
// expect: 8 E: wrong number of parameters
// expect: 9 'integer'
// expect: 10 E: wrong number of parameters
// expect: 11 'table 1 2'
// expect: 12 E: wrong number of parameters
// expect: 13 'table 1 2'
// expect: 14 E: wrong number of parameters
// expect: 15 E: the index 'x' does not exist
// expect: 16 E: t
// expect: 17 E: wrong number of parameters
// expect: 18 E: parameter 1 has an invalid type 'integer' ; expected: 'array'
// expect: 19 E: wrong number of parameters
// expect: 20 E: wrong number of parameters
// expect: 21 'table 1 2'
// expect: 22 E: wrong number of parameters
// expect: 23 E: wrong number of parameters
// expect: 24 integer:2
// expect: 25 E: wrong number of parameters
// expect: 26 'table 1 2'
// expect: 27 E: wrong number of parameters
// expect: 28 E: parameter 1 has an invalid type 'table' ; expected: 'array'
// expect: 29 bool:true
// expect: 30 E: wrong number of parameters
// expect: 31 '(function : '
// expect: 32 '(function : '
// expect: 33 E: wrong number of parameters
// expect: 34 E: wrong number of parameters
// expect: 35 E: parameter 1 has an invalid type 'integer' ; expected: 'table'
// expect: 36 bool:true
// expect: 37 bool:true
// expect: 38 E: parameter 1 has an invalid type 'null' ; expected: 'table'
// expect: 39 E: wrong number of parameters
// expect: 40 E: closure expected
// expect: 41 E: wrong number of parameters
// expect: 42 E: closure expected
// expect: 43 E: wrong number of parameters
// expect: 44 E: parameter 1 has an invalid type 'integer' ; expected: 'table|class|instance'
// expect: 45 E: parameter 1 has an invalid type 'null' ; expected: 'table|class|instance'
// expect: 46 'table 1 2'
// expect: 47 'table 1 2'
// expect: 48 E: parameter 1 has an invalid type 'array' ; expected: 'table|class|instance'
// expect: 49 E: parameter 1 has an invalid type 'string' ; expected: 'table|class|instance'
// expect: 50 'class 1 2'
// expect: 51 'instance 1 2'
// expect: 52 E: wrong number of parameters
// expect: x53 null
// expect: 554 null
// expect: 55 'function'
// expect: 56 E: wrong number of parameters
// expect: 57 'f'
// expect: 58 bool:false
// expect: 59 integer:3
// expect: 60 'a'
// expect: 61 integer:1
// expect: 62 integer:2
// expect: 63 integer:0
// expect: 64 integer:1
// expect: 65 integer:3
// expect: 66 null
// expect: 67 'print'
// expect: 68 bool:true
// expect: 69 integer:2
// expect: 70 integer:2
// expect: 71 integer:-2
// expect: 72 integer:2
// expect: 73 integer:6
// expect: 74 'string'
// expect: 75 null
// expect: 76 'call'
// expect: 77 E: the index 'foo' does not exist
