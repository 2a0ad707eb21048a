function producer() { for (local i = 0; i < 5; i++) { local ack = suspend("item" + i); print("producer got ack " + ack + "\n"); } return "done"; }
local t = newthread(producer);
print(t.getstatus() + "\n");
local v = t.call();
while (t.getstatus() == "suspended") { print("consumer got " + v + "\n"); v = t.wakeup(v.len()); }
print("final " + v + " " + t.getstatus() + "\n");
local t2 = newthread(function(a, b) { local x = suspend(a + b); local y = suspend(x * 2); return y + 1; });
print(t2.call(1, 2) + "\n"); print(t2.wakeup(10) + "\n"); print(t2.wakeup(7) + "\n"); print(t2.getstatus() + "\n");
local t3 = newthread(function() { suspend(); return 5; });
print(typeof t3.call() + "\n"); print(t3.wakeup() + "\n");
local t4 = newthread(function() { throw "boom"; });
try { t4.call(); } catch (e) { print("caught " + e + " " + t4.getstatus() + "\n"); }
local t5 = newthread(function() { local r = suspend(1); print("r=" + r + "\n"); throw "in thread"; });
t5.call();
try { t5.wakeup("w"); } catch (e) { print("caught2 " + e + "\n"); }
try { t5.wakeup(); } catch (e) { print("caught3 " + e + "\n"); }
local t6 = newthread(function() { try { suspend(1); } catch (e) { print("thread caught " + e + "\n"); return "recovered"; } });
t6.call(); print(t6.wakeupthrow("injected") + "\n");
