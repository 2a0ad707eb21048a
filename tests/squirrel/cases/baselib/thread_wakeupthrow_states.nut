// wakeupthrow with and without propagation, on suspended and idle threads;
// threads inside threads; stack infos and callee from a thread.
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
local log = [];
local mk = @() newthread(function(a) {
    try { local w = suspend("s1"); log.push("woke " + w); } catch (e) { log.push("caught " + e); local w2 = suspend("s2"); return "after " + (w2 == null ? "nothing" : w2); }
    return "end";
});
local t1 = mk(), t2 = mk(), t3 = mk(), t4 = mk();
run([
 @() t1.call(1), @() t1.wakeupthrow("boom", false), @() t1.getstatus(), @() t1.wakeup("x"), @() t1.getstatus(),
 @() t2.call(1), @() t2.wakeupthrow("boom", true), @() t2.wakeup(), @() t2.getstatus(),
 @() t3.call(1), @() t3.wakeupthrow(null), @() t3.getstatus(), @() t3.wakeup(5),
 @() t4.wakeupthrow("idle"), @() t4.call(), @() t4.getstatus(), @() t4.call(1, 2),
 @() newthread(function() { throw "inner"; }).call(), @() newthread(function() { suspend(); }).call(),
 @() (function() { local t = newthread(function() { return suspend(suspend(1)); }); return [t.call(), t.wakeup(2), t.wakeup(3), t.getstatus()].len(); })(),
 @() newthread(@() getstackinfos(1)).call(), @() newthread(@() getstackinfos(0).func).call(),
 @() newthread(function() { local t = newthread(@() suspend(9)); return t.call(); }).call(),
 @() newthread(@() callee()).call() != null,
 @() log.len(), @() log[0], @() log[1],
]);
// expect: 0 's1'
// expect: 1 's2'
// expect: 2 'suspended'
// expect: 3 'after x'
// expect: 4 'idle'
// expect: 5 's1'
// expect: 6 's2'
// expect: 7 'after nothing'
// expect: 8 'idle'
// expect: 9 's1'
// expect: 10 's2'
// expect: 11 'suspended'
// expect: 12 'after 5'
// expect: 13 E: cannot wakeup a idle thread
// expect: 14 E: wrong number of parameters
// expect: 15 'idle'
// expect: 16 E: wrong number of parameters
// expect: 17 E: inner
// expect: 18 <table>
// expect: 19 integer:4
// expect: 20 <table>
// expect: 21 'getstackinfos'
// expect: 22 integer:9
// expect: 23 bool:true
// expect: 24 integer:3
// expect: 25 'caught boom'
// expect: 26 'caught boom'
