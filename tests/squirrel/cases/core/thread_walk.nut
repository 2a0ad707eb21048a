// Threads: arguments, errors, wakeupthrow with and without passing the error
// on, stack infos, threads inside threads, suspend inside a generator.
function t(n, f) { try { local r = f(); print(n + " " + (r == null ? "null" : typeof r == "table" ? "table" : typeof r == "thread" ? "thread" : r) + "\n"); } catch (e) print(n + " E: " + e + "\n"); }
local cases = [
  @() (function() { local th = newthread(function(a, b) { return a + b; }); return th.call(1, 2) + th.getstatus(); })(),
  @() (function() { local th = newthread(function(a, b) { return a + b; }); return th.call(1); })(),
  @() (function() { local th = newthread(function() { throw "x"; }); try { th.call(); } catch (e) {} return th.getstatus(); })(),
  @() (function() { local th = newthread(function() { suspend(1); return 2; }); th.call(); return th.wakeupthrow("boom"); })(),
  @() (function() { local th = newthread(function() { try { suspend(1); } catch (e) { return "caught " + e; } }); th.call(); return th.wakeupthrow("boom"); })(),
  @() (function() { local th = newthread(function() { suspend(1); return 2; }); th.call(); return th.wakeupthrow("boom", false); })(),
  @() (function() { local th = newthread(function() { suspend(1); }); th.call(); local si = th.getstackinfos(0); return si.func; })(),
  @() (function() { local th = newthread(function() { suspend(1); }); return th.getstackinfos(0); })(),
  @() (function() { local th = newthread(function() { suspend(1); }); th.call(); return th.getstackinfos(5); })(),
  @() (function() { local inner = newthread(function() { suspend("in"); return "done"; }); local outer = newthread(function() { local r = inner.call(); suspend(r); return inner.wakeup(); }); return outer.call() + " " + outer.wakeup(); })(),
  @() (function() { local th = newthread(function() { return typeof this; }); return th.call(); })(),
  @() (function() { local th = newthread(function() { return suspend(); }); th.call(); return th.wakeup(7); })(),
  @() (function() { local th = newthread(function() { local g = (function() { yield suspend(1); })(); return resume g; }); th.call(); return th.wakeup(5); })(),
  @() (function() { local th = newthread(function() { suspend(1); }); th.call(); th.wakeup(); return th.getstatus(); })(),
  @() newthread(function() {}).wakeup(), @() newthread(function() {}).wakeupthrow(1), @() newthread(function() {}).getstatus(),
  @() (function() { local th = newthread(function() { suspend(th.getstatus()); }); return th.call(); })(),
];
foreach (i, c in cases) t(i, c);
// expect: 0 3idle
// expect: 1 E: wrong number of parameters
// expect: 2 idle
// expect: 3 E: boom
// expect: 4 caught boom
// expect: 5 null
// expect: 6 unknown
// expect: 7 null
// expect: 8 null
// expect: 9 in done
// expect: 10 table
// expect: 11 7
// expect: 12 5
// expect: 13 idle
// expect: 14 E: cannot wakeup a idle thread
// expect: 15 E: cannot wakeup a idle thread
// expect: 16 idle
// expect: 17 E: the index 'th' does not exist
