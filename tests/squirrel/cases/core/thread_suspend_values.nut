// suspend() without a value hands over its 'this' (here the root table);
// wakeup() without one resumes with null; calling a suspended thread raises
// null and leaves it suspended; suspending inside natives is refused.
function show(x) { return x == null ? "null" : x == getroottable() ? "root" : typeof x == "table" ? "table" : x.tostring(); }
local t = newthread(function(a) { local r = suspend(); print("in " + show(r) + "\n"); r = suspend(); print("in2 " + show(r) + "\n"); return 7; });
print("call " + show(t.call(1)) + "\n");
print("wake " + show(t.wakeup()) + "\n");
print("wake " + show(t.wakeup(5)) + "\n");
local env = {};
local t2 = newthread(function() { local r = suspend(env); print("r " + show(r) + "\n"); return 1; });
print("c2 " + show(t2.call()) + " " + t2.getstatus() + "\n");
try { t2.call(); } catch (e) print("caught " + show(e) + " " + t2.getstatus() + "\n");
print(show(t2.wakeup()) + " " + t2.getstatus() + "\n");
try { t2.wakeup(); } catch (e) print(e + "\n");
foreach (f in [function() { return [1, 2].map(function(x) { return suspend(x); }); },
               function() { local s = [3, 1, 2]; s.sort(function(a, b) { suspend(); return a <=> b; }); return s.len(); }]) {
    local th = newthread(f);
    try { th.call(); } catch (e) print(e + " " + th.getstatus() + "\n");
}
// expect: call root
// expect: in null
// expect: wake root
// expect: in2 5
// expect: wake 7
// expect: c2 table suspended
// expect: caught null suspended
// expect: r null
// expect: 1 idle
// expect: cannot wakeup a idle thread
// expect: cannot suspend through native calls/metamethods idle
// expect: cannot suspend through native calls/metamethods idle
