// wakeupthrow raises the value inside the suspended thread.
local t = newthread(function() {
    try { suspend(1); } catch (e) { return "caught " + e; }
});
t.call();
print(t.wakeupthrow("stop") + "\n");
// expect: caught stop
