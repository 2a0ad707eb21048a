// Generator, thread and weak reference delegates: states, argument counts,
// wakeup/wakeupthrow on idle, suspended and finished threads; a suspended
// thread called again raises its own last error.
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
function gen() { yield 1; yield 2; }
local g = gen();
local g2 = gen();
local th = newthread(function(a, b = 2) { local x = suspend(a + b); local y = suspend(x); return "done " + (y == null ? "none" : y); });
local th2 = newthread(@() suspend());
local wt = newthread(function() { try { suspend("w"); } catch (e) { return "caught " + e; } });
local idle = newthread(@() 0);
local t = {};
local wr = t.weakref();
run([
 @() g.getstatus(), @() g.getstatus(1), @() resume g, @() g.getstatus(), @() resume g, @() resume g, @() g.getstatus(), @() resume g,
 @() g.weakref().ref() == g, @() g.weakref(1), @() g.tostring().slice(0, 12), @() g.tostring(1), @() g.foo,
 @() (function() { yield resume g2; })().getstatus(),
 @() th.getstatus(), @() th.getstatus(1), @() th.call(), @() th.call(1), @() th.getstatus(), @() th.call(1), @() th.wakeup(5), @() th.getstatus(), @() th.wakeup(),
 @() th.getstatus(), @() th.wakeup(1), @() th.call(1),
 @() idle.wakeup(), @() idle.wakeup(1, 2), @() idle.call(1, 2, 3, 4), @() idle.getstatus(), @() idle.call(),
 @() th2.call(), @() th2.wakeup(1, 2), @() th2.wakeup(), @() th2.getstatus(),
 @() wt.call(), @() wt.wakeupthrow(), @() wt.wakeupthrow("x", 1, 2), @() wt.getstatus(), @() wt.wakeupthrow("boom"), @() wt.getstatus(), @() wt.wakeupthrow("again"),
 @() idle.wakeupthrow("e"), @() newthread(@() suspend()).call() == null,
 @() th.weakref().ref() == th, @() th.weakref(1), @() th.tostring().slice(0, 9), @() th.tostring(1),
 @() th.getstackinfos(), @() th.getstackinfos(0), @() th.getstackinfos("a"), @() th.getstackinfos(0, 1),
 @() th2.getstackinfos(0), @() idle.getstackinfos(0),
 @() wr.ref() == t, @() wr.ref(1), @() wr.weakref() == wr, @() wr.weakref(1), @() wr.tostring().slice(0, 10), @() wr.tostring(1), @() typeof wr,
 @() wr.foo, @() (1).weakref().weakref(), @() "s".weakref().ref(),
]);
// expect: 0 'suspended'
// expect: 1 E: wrong number of parameters
// expect: 2 integer:1
// expect: 3 'suspended'
// expect: 4 integer:2
// expect: 5 null
// expect: 6 'dead'
// expect: 7 E: resuming dead generator
// expect: 8 bool:true
// expect: 9 E: wrong number of parameters
// expect: 10 '(generator :'
// expect: 11 E: wrong number of parameters
// expect: 12 E: the index 'foo' does not exist
// expect: 13 'suspended'
// expect: 14 'idle'
// expect: 15 E: wrong number of parameters
// expect: 16 E: wrong number of parameters
// expect: 17 integer:3
// expect: 18 'suspended'
// expect: 19 E: wrong number of parameters
// expect: 20 integer:5
// expect: 21 'suspended'
// expect: 22 'done none'
// expect: 23 'idle'
// expect: 24 E: cannot wakeup a idle thread
// expect: 25 integer:3
// expect: 26 E: cannot wakeup a idle thread
// expect: 27 E: cannot wakeup a idle thread
// expect: 28 E: wrong number of parameters
// expect: 29 'idle'
// expect: 30 integer:0
// expect: 31 <table>
// expect: 32 integer:1
// expect: 33 E: cannot wakeup a idle thread
// expect: 34 'idle'
// expect: 35 'w'
// expect: 36 E: wrong number of parameters
// expect: 37 E: parameter 2 has an invalid type 'integer' ; expected: 'bool'
// expect: 38 'suspended'
// expect: 39 'caught boom'
// expect: 40 'idle'
// expect: 41 E: cannot wakeup a idle thread
// expect: 42 E: cannot wakeup a idle thread
// expect: 43 bool:false
// expect: 44 bool:true
// expect: 45 E: wrong number of parameters
// expect: 46 '(thread :'
// expect: 47 E: wrong number of parameters
// expect: 48 E: wrong number of parameters
// expect: 49 <table>
// expect: 50 E: parameter 1 has an invalid type 'string' ; expected: 'integer|float'
// expect: 51 E: wrong number of parameters
// expect: 52 null
// expect: 53 null
// expect: 54 bool:true
// expect: 55 E: wrong number of parameters
// expect: 56 bool:false
// expect: 57 E: wrong number of parameters
// expect: 58 '(weakref :'
// expect: 59 E: wrong number of parameters
// expect: 60 'weakref'
// expect: 61 E: the index 'foo' does not exist
// expect: 62 integer:1
// expect: 63 's'
