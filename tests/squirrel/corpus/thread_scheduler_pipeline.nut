// coroutine scheduler: round-robin tasks built on threads
class Scheduler {
  tasks = null; log = null; tick = 0;
  constructor() { tasks = []; log = []; }
  function spawn(name, fn) { local th = newthread(fn); tasks.push({ name = name, th = th, started = false }); }
  function run() {
    while (tasks.len()) {
      tick++;
      local t = tasks.remove(0);
      local r = t.started ? t.th.wakeup(tick) : t.th.call(t.name, tick);
      t.started = true;
      if (t.th.getstatus() == "suspended") { log.push(t.name + ">" + r); tasks.push(t); }
      else log.push(t.name + " done:" + r);
    }
  }
}
local s = Scheduler();
s.spawn("A", function(name, t0) { local acc = 0; for (local i = 0; i < 3; i++) { local t = suspend(name + i); acc += t; } return acc; });
s.spawn("B", function(name, t0) { local t = suspend("b-start"); return "B finished at " + t; });
s.spawn("C", function(name, t0) { return "instant " + t0; });
s.run();
foreach (l in s.log) print(l + "\n");
// generator pipeline
function counter(n) { for (local i = 1; i <= n; i++) yield i; }
function mapg(g, f) { foreach (v in g) yield f(v); }
function filterg(g, p) { foreach (v in g) if (p(v)) yield v; }
function takeg(g, n) { foreach (v in g) { if (n-- <= 0) return; yield v; } }
local out = ""; foreach (v in takeg(filterg(mapg(counter(100), @(x) x * x), @(x) x % 3 == 1), 8)) out += v + " "; print(out + "\n");
// generator inside thread
local th = newthread(function() { local g = counter(3); foreach (v in g) suspend(v * 10); return "gen-in-thread done"; });
local r = th.call(); while (th.getstatus() == "suspended") { print(r + " "); r = th.wakeup(); } print(r + "\n");
// thread inside generator
function tg() { local t = newthread(function(x) { while (true) x = suspend(x * 2); }); local v = t.call(1); for (local i = 0; i < 4; i++) { yield v; v = t.wakeup(v + 1); } }
out = ""; foreach (v in tg()) out += v + " "; print(out + "\n");
local gstat = counter(1); print(gstat.getstatus() + " "); resume gstat; print(gstat.getstatus() + " "); resume gstat; print(gstat.getstatus() + "\n");
local t2 = newthread(function() { return getstackinfos(1).func; }); print(t2.call() + "\n");
local t3 = newthread(@(a, b) a + b); print(t3.call(2, 3) + " " + t3.getstatus() + "\n");
try { t3.wakeup(1); } catch (e) { print(e + "\n"); }
local t4 = newthread(function() { suspend(1); }); t4.call(); try { t4.call(); } catch (e) { print("call suspended: " + e + "\n"); }
print(t4.getstatus() + "\n");
