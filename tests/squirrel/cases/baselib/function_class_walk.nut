// Function, class, instance and generator methods, with argument errors and edge values.
function t(n, f) { try { local r = f(); print(n + " " + (r == null ? "null" : typeof r == "array" ? "[" + r.len() + "]" : typeof r == "table" ? "table" : typeof r == "function" ? "function" : typeof r == "instance" ? "instance" : typeof r == "class" ? "class" : r) + "\n"); } catch (e) print(n + " E: " + e + "\n"); }
function f(a, b, ...) { return a + b + vargv.len(); }
function g(a, b = 2) { return a + b; }
class A { x = 1; static s = 2; constructor(v = 0) { x = v; } function m() { return x; } </ at = 1 /> y = 3; }
class B extends A { function m() { return base.m() + 10; } }
local gen = (function() { yield 1; yield 2; })();
local cases = [
 @() f.getinfos().parameters.len(), @() f.getinfos().defparams.len(), @() f.getinfos().varargs, @() f.getinfos().name, @() f.getinfos().native, @() print.getinfos().native,
 @() print.getinfos().paramscheck, @() print.getinfos().typecheck.len(), @() g.getinfos().parameters[1], @() (@(x) x).getinfos().name, @() g.getinfos().src,
 @() g.call(null, 1), @() g.call(), @() g.pcall(null, 1, 5), @() g.acall([null, 1]), @() g.acall([]), @() g.acall(1), @() g.pacall([null, 3]),
 @() g.bindenv({}).call(null, 1), @() g.bindenv(1), @() g.getroot() == getroottable(), @() g.setroot({}), @() g.setroot(1), @() g(1, 2, 3), @() g(),
 @() A.getattributes("y").at, @() A.getattributes(null), @() A.getattributes("zz"), @() A.setattributes("x", {q = 1}), @() A.getattributes("x").q,
 @() A.rawin("x"), @() A.rawget("s"), @() A.rawset("s", 5), @() A.s, @() A.instance().x, @() A.getbase(), @() B.getbase() == A, @() A().getclass() == A,
 @() B().m(), @() A(7).x, @() A(1, 2), @() A().rawin("x"), @() A().rawget("x"), @() A().rawset("x", 9), @() A().rawset("zz", 9), @() A().rawget("zz"),
 @() A.newmember("nm", 1), @() A.rawnewmember("rnm", 2), @() A.nm, @() A.rnm, @() A.x = 9,
 @() gen.getstatus(), @() resume gen, @() resume gen, @() resume gen, @() gen.getstatus(), @() resume gen,
 @() A.weakref() != null, @() typeof A().weakref(), @() clone A(), @() clone A, @() clone gen,
 @() A() instanceof A, @() B() instanceof A, @() A() instanceof B, @() 1 instanceof A, @() A instanceof A, @() A() instanceof 1,
 @() typeof A.m, @() A.m(), @() A.m.call(A()), @() delete A.x, @() A().x <- 1,
];
foreach (i, c in cases) t(i, c);
// expect: 0 5
// expect: 1 0
// expect: 2 1
// expect: 3 f
// expect: 4 false
// expect: 5 true
// expect: 6 2
// expect: 7 E: the index 'len' does not exist
// expect: 8 a
// expect: 9 null
// expect: 10 function_class_walk.nut
// expect: 11 3
// expect: 12 E: wrong number of parameters
// expect: 13 6
// expect: 14 3
// expect: 15 E: wrong number of parameters
// expect: 16 E: parameter 1 has an invalid type 'integer' ; expected: 'array'
// expect: 17 5
// expect: 18 3
// expect: 19 E: parameter 1 has an invalid type 'integer' ; expected: 'table|class|instance'
// expect: 20 true
// expect: 21 function
// expect: 22 E: parameter 1 has an invalid type 'integer' ; expected: 'table'
// expect: 23 E: wrong number of parameters
// expect: 24 E: wrong number of parameters
// expect: 25 1
// expect: 26 null
// expect: 27 E: wrong index
// expect: 28 null
// expect: 29 1
// expect: 30 true
// expect: 31 2
// expect: 32 null
// expect: 33 5
// expect: 34 1
// expect: 35 null
// expect: 36 true
// expect: 37 true
// expect: 38 10
// expect: 39 7
// expect: 40 E: wrong number of parameters
// expect: 41 true
// expect: 42 0
// expect: 43 null
// expect: 44 E: the index 'zz' does not exist
// expect: 45 E: the index doesn't exist
// expect: 46 E: trying to modify a class that has already been instantiated
// expect: 47 E: trying to modify a class that has already been instantiated
// expect: 48 E: the index 'nm' does not exist
// expect: 49 E: the index 'rnm' does not exist
// expect: 50 E: trying to set 'class'
// expect: 51 suspended
// expect: 52 1
// expect: 53 2
// expect: 54 null
// expect: 55 dead
// expect: 56 E: resuming dead generator
// expect: 57 true
// expect: 58 weakref
// expect: 59 instance
// expect: 60 E: cloning a class
// expect: 61 E: cloning a generator
// expect: 62 true
// expect: 63 true
// expect: 64 false
// expect: 65 false
// expect: 66 false
// expect: 67 E: cannot apply instanceof between a integer and a instance
// expect: 68 function
// expect: 69 1
// expect: 70 0
// expect: 71 E: attempt to delete a slot from a class
// expect: 72 E: class instances do not support the new slot operator
