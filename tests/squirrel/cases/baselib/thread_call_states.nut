// Threads called in every state: generator functions, varargs and defaults,
// this, finished, failed and running threads (a running thread called from
// itself raises its last error, null), wakeupthrow without propagation.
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
local gf = function() { yield 1; yield 2; };
local C = class { constructor() {} };
run([
 @() newthread(gf).call(), @() resume newthread(gf).call(), @() newthread(@(...) vargv.len()).call(1, 2, 3), @() newthread(@(a, b = 7) a + b).call(1),
 @() newthread(@() this == getroottable()).call(), @() newthread(function() { return typeof this; }).call(),
 @() (function() { local t = newthread(function() { local x = suspend(1); return x; }); t.call(); return t.wakeup([1, 2]).len(); })(),
 @() (function() { local t = newthread(function() { suspend(); }); t.call(); t.wakeup(); return t.getstatus(); })(),
 @() (function() { local t = newthread(function() { suspend(); }); t.call(); t.wakeup(); return t.call(); })(),
 @() (function() { local t = newthread(function() { throw "x"; }); try { t.call(); } catch (e) {} return t.getstatus(); })(),
 @() (function() { local t = newthread(function() { throw "x"; }); try { t.call(); } catch (e) {} return t.call(); })(),
 @() (function() { local t; t = newthread(function() { return t.getstatus(); }); return t.call(); })(),
 @() (function() { local t; t = newthread(function() { try { t.call(); } catch (e) { return e == null ? "raised null" : e; } }); return t.call(); })(),
 @() (function() { local t; t = newthread(function() { return t.wakeup(); }); return t.call(); })(),
 @() (function() { local t; t = newthread(function() { suspend(1); }); t.call(); return t.wakeupthrow("e", false); })(),
 @() (function() { local t = newthread(function() { suspend(1); }); t.call(); local s = t.getstackinfos(0); return s.func + ":" + s.line; })(),
]);
// expect: 0 <generator>
// expect: 1 integer:1
// expect: 2 integer:3
// expect: 3 integer:8
// expect: 4 bool:true
// expect: 5 'table'
// expect: 6 integer:2
// expect: 7 'idle'
// expect: 8 <table>
// expect: 9 'idle'
// expect: 10 E: x
// expect: 11 'running'
// expect: 12 'raised null'
// expect: 13 E: cannot wakeup a running thread
// expect: 14 null
// expect: 15 'unknown:31'
