// The base library's global functions: argument counts and types, edge values;
// a handler that cannot be called leaves the current one in place.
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
local root = getroottable();
run([
 @() array(), @() array(0).len(), @() array(2, 5)[1], @() array("a"), @() array(1.7).len(), @() array(2, 3, 4).len(), @() array(null), @() array(true),
 @() seterrorhandler(), @() seterrorhandler(1), @() seterrorhandler(null), @() seterrorhandler(@(e) 0, 1),
 @() callee(1), @() typeof callee(),
 @() setdebughook(), @() setdebughook(1), @() setdebughook(null), @() setdebughook(null, 2),
 @() enabledebuginfo(), @() enabledebuginfo(1), @() enabledebuginfo(null), @() enabledebuginfo(1, 2),
 @() getroottable(1), @() getroottable() == root,
 @() setroottable(), @() setroottable(1), @() setroottable(root, 1), @() setroottable(root) == root,
 @() getconsttable(1), @() typeof getconsttable(),
 @() setconsttable(), @() setconsttable(1), @() setconsttable("s"), @() setconsttable(getconsttable(), 1),
 @() assert(), @() assert(true), @() assert(false), @() assert(null), @() assert(0), @() assert(0.0), @() assert(""), @() assert(1, 2),
 @() print(), @() print(1, 2), @() error(), @() error(1, 2),
 @() compilestring(), @() compilestring(1), @() compilestring("return 1")(), @() compilestring("return 1", 2), @() compilestring("return 1", "n", 3),
 @() compilestring("x x"), @() compilestring("")(), @() compilestring("return this")() == root, @() compilestring("return vargv.len()")(1, 2),
 @() compilestring(" return 1", null),
 @() typeof collectgarbage(1), @() resurrectunreachable(1), @() resurrectunreachable(),
 @() type(), @() type(1, 2), @() type(1), @() type(1.0), @() type("a"), @() type(null), @() type(true), @() type([]), @() type({}), @() type(print),
 @() type(class {}), @() type((class {})()), @() type(newthread(@() 0)), @() type({}.weakref()),
 @() getstackinfos(), @() getstackinfos("a"), @() getstackinfos(100), @() getstackinfos(0).func, @() getstackinfos(1.5).func, @() getstackinfos(0, 1),
 @() newthread(), @() newthread(1), @() newthread(print, 2), @() newthread(class {}), @() newthread("x"),
 @() _version_, @() _versionnumber_, @() _charsize_, @() _intsize_, @() _floatsize_,
]);
seterrorhandler(function(e) { print("handler " + e + "\n"); });
seterrorhandler("not callable");
throw "kept";
// expect: 0 E: wrong number of parameters
// expect: 1 integer:0
// expect: 2 integer:5
// expect: 3 E: parameter 1 has an invalid type 'string' ; expected: 'integer|float'
// expect: 4 integer:1
// expect: 5 integer:2
// expect: 6 E: parameter 1 has an invalid type 'null' ; expected: 'integer|float'
// expect: 7 E: parameter 1 has an invalid type 'bool' ; expected: 'integer|float'
// expect: 8 E: wrong number of parameters
// expect: 9 null
// expect: 10 null
// expect: 11 E: wrong number of parameters
// expect: 12 <function>
// expect: 13 'function'
// expect: 14 E: wrong number of parameters
// expect: 15 null
// expect: 16 null
// expect: 17 E: wrong number of parameters
// expect: 18 E: wrong number of parameters
// expect: 19 null
// expect: 20 null
// expect: 21 E: wrong number of parameters
// expect: 22 E: wrong number of parameters
// expect: 23 bool:true
// expect: 24 E: wrong number of parameters
// expect: 25 E: ivalid type
// expect: 26 E: wrong number of parameters
// expect: 27 bool:true
// expect: 28 E: wrong number of parameters
// expect: 29 'table'
// expect: 30 E: wrong number of parameters
// expect: 31 E: ivalid type, expected table
// expect: 32 E: ivalid type, expected table
// expect: 33 E: wrong number of parameters
// expect: 34 E: wrong number of parameters
// expect: 35 null
// expect: 36 E: assertion failed
// expect: 37 E: assertion failed
// expect: 38 E: assertion failed
// expect: 39 E: assertion failed
// expect: 40 null
// expect: 41 E: wrong number of parameters
// expect: 42 E: wrong number of parameters
// expect: 43 E: wrong number of parameters
// expect: 44 E: wrong number of parameters
// expect: 45 E: wrong number of parameters
// expect: 46 E: wrong number of parameters
// expect: 47 E: parameter 1 has an invalid type 'integer' ; expected: 'string'
// expect: 48 integer:1
// expect: 49 E: parameter 2 has an invalid type 'integer' ; expected: 'string'
// expect: 50 <function>
// expect: 51 E: end of statement expected (; or lf)
// expect: 52 null
// expect: 53 bool:true
// expect: 54 integer:2
// expect: 55 E: parameter 2 has an invalid type 'null' ; expected: 'string'
// expect: 56 'integer'
// expect: 57 null
// expect: 58 null
// expect: 59 E: wrong number of parameters
// expect: 60 E: wrong number of parameters
// expect: 61 'integer'
// expect: 62 'float'
// expect: 63 'string'
// expect: 64 'null'
// expect: 65 'bool'
// expect: 66 'array'
// expect: 67 'table'
// expect: 68 'function'
// expect: 69 'class'
// expect: 70 'instance'
// expect: 71 'thread'
// expect: 72 'weakref'
// expect: 73 E: wrong number of parameters
// expect: 74 E: parameter 1 has an invalid type 'string' ; expected: 'integer|float'
// expect: 75 null
// expect: 76 'getstackinfos'
// expect: 77 'unknown'
// expect: 78 E: wrong number of parameters
// expect: 79 E: wrong number of parameters
// expect: 80 E: parameter 1 has an invalid type 'integer' ; expected: 'function|function'
// expect: 81 E: wrong number of parameters
// expect: 82 E: parameter 1 has an invalid type 'class' ; expected: 'function|function'
// expect: 83 E: parameter 1 has an invalid type 'string' ; expected: 'function|function'
// expect: 84 'Squirrel 3.1 stable'
// expect: 85 integer:310
// expect: 86 integer:1
// expect: 87 integer:4
// expect: 88 integer:4
// expect: handler kept
// expect exit status: 1
