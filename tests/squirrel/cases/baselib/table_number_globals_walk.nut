// The table and number methods, arithmetic edges and the global functions,
// with argument errors and edge values.
function t(n, f) { try { local r = f(); print(n + " " + (r == null ? "null" : typeof r == "array" ? "[" + r.len() + "]" : typeof r == "table" ? "table" + r.len() : typeof r == "function" ? "function" : r) + "\n"); } catch (e) print(n + " E: " + e + "\n"); }
local tb = {a = 1, b = 2};
local cases = [
 @() tb.len(), @() tb.rawget("a"), @() tb.rawget("z"), @() tb.rawget(null), @() tb.rawset("c", 3), @() tb.rawset(null, 1), @() tb.rawdelete("c"), @() tb.rawdelete("z"),
 @() tb.rawin("a"), @() tb.rawin(null), @() {x = 1}.clear(), @() {}.setdelegate(null), @() {}.setdelegate(1), @() {}.getdelegate(), @() {}.setdelegate({}).getdelegate(),
 @() tb.tostring() != null, @() tb.weakref() != null, @() delete tb.a, @() delete tb.zz, @() tb.rawget(1.0), @() {[1] = "i"}[1.0], @() {[1.0] = "f"}[1],
 @() (1).tointeger(), @() (1.7).tointeger(), @() (-1.7).tointeger(), @() (1).tofloat(), @() (true).tofloat(), @() (65).tochar(), @() (-1).tochar().len(), @() (256 + 65).tochar(),
 @() (true).tostring(), @() (1.0).tostring(), @() (1e20).tostring(), @() (0.1).tostring(), @() (123456789).tofloat(), @() (1.5).weakref(), @() (1.0/3).tostring(),
 @() (100000000.0).tostring(), @() (1e-5).tostring(), @() (-0.0).tostring(), @() 7 / 2, @() -7 / 2, @() -7 % 3, @() 7.5 % 2, @() 1 << 33, @() 1 << -1, @() -8 >> 1, @() -8 >>> 1,
 @() 0x7FFFFFFF + 1, @() 5 / 0, @() 5.0 / 0, @() typeof (5 / 2.0), @() 2147483647 * 2, @() ~0, @() !0, @() !null, @() !"", @() ![] ,
 @() type(1), @() type(null), @() typeof callee, @() callee(), @() assert(1), @() assert(0), @() assert(null), @() assert(false, "msg"),
 @() compilestring("return 1", "name")(), @() compilestring(1), @() compilestring("return", 5), @() typeof getroottable(), @() typeof getconsttable(),
 @() collectgarbage() >= 0, @() typeof resurrectunreachable(), @() getstackinfos(0).func, @() getstackinfos(100), @() getstackinfos("a"),
 @() newthread(1), @() error("x"), @() print(1, 2), @() enabledebuginfo(true), @() seterrorhandler(1), @() setdebughook(1), @() _versionnumber_, @() _version_,
 @() dummy(), @() type(), @() array(), @() print(),
];
foreach (i, c in cases) t(i, c);
// expect: 0 2
// expect: 1 1
// expect: 2 E: the index doesn't exist
// expect: 3 E: the index doesn't exist
// expect: 4 null
// expect: 5 E: null key
// expect: 6 3
// expect: 7 null
// expect: 8 true
// expect: 9 false
// expect: 10 null
// expect: 11 table0
// expect: 12 E: parameter 1 has an invalid type 'integer' ; expected: 'null|table'
// expect: 13 null
// expect: 14 table0
// expect: 15 true
// expect: 16 true
// expect: 17 1
// expect: 18 E: the index 'zz' does not exist
// expect: 19 E: the index doesn't exist
// expect: 20 E: the index '1' does not exist
// expect: 21 E: the index '1' does not exist
// expect: 22 1
// expect: 23 1
// expect: 24 -1
// expect: 25 1
// expect: 26 1
// expect: 27 A
// expect: 28 1
// expect: 29 A
// expect: 30 true
// expect: 31 1
// expect: 32 1e+20
// expect: 33 0.1
// expect: 34 1.23457e+08
// expect: 35 1.5
// expect: 36 0.333333
// expect: 37 1e+08
// expect: 38 1e-05
// expect: 39 -0
// expect: 40 3
// expect: 41 -3
// expect: 42 -1
// expect: 43 1.5
// expect: 44 2
// expect: 45 -2147483648
// expect: 46 -4
// expect: 47 2147483644
// expect: 48 -2147483648
// expect: 49 E: division by zero
// expect: 50 inf
// expect: 51 float
// expect: 52 -2
// expect: 53 -1
// expect: 54 true
// expect: 55 true
// expect: 56 false
// expect: 57 false
// expect: 58 integer
// expect: 59 null
// expect: 60 function
// expect: 61 function
// expect: 62 null
// expect: 63 E: assertion failed
// expect: 64 E: assertion failed
// expect: 65 E: wrong number of parameters
// expect: 66 1
// expect: 67 E: parameter 1 has an invalid type 'integer' ; expected: 'string'
// expect: 68 E: parameter 2 has an invalid type 'integer' ; expected: 'string'
// expect: 69 table
// expect: 70 table
// expect: 71 true
// expect: 72 null
// expect: 73 getstackinfos
// expect: 74 null
// expect: 75 E: parameter 1 has an invalid type 'string' ; expected: 'integer|float'
// expect: 76 E: parameter 1 has an invalid type 'integer' ; expected: 'function|function'
// expect: 77 null
// expect: 78 E: wrong number of parameters
// expect: 79 null
// expect: 80 null
// expect: 81 null
// expect: 82 310
// expect: 83 Squirrel 3.1 stable
// expect: 84 null
// expect: 85 E: wrong number of parameters
// expect: 86 E: wrong number of parameters
// expect: 87 E: wrong number of parameters
