// bank tellers simulated with threads taking turns
local customers = [{ name = "ann", work = 3 }, { name = "bob", work = 1 }, { name = "cid", work = 4 }, { name = "dee", work = 2 }, { name = "eve", work = 2 }];
local qi = 0, log = [];
function teller(name) { local served = 0; while (true) { if (qi >= customers.len()) return name + " served " + served; local c = customers[qi++]; for (local t = 0; t < c.work; t++) suspend(name + ":" + c.name + (t + 1 == c.work ? "!" : "")); served++; } }
local ts = [newthread(teller), newthread(teller)], names = ["T1", "T2"], started = [false, false], done = [null, null];
local tick = 0;
while (done[0] == null || done[1] == null) { foreach (i, th in ts) { if (done[i] != null) continue; local r = started[i] ? th.wakeup() : th.call(names[i]); started[i] = true; if (th.getstatus() == "idle") done[i] = r; else log.push(tick + " " + r); } tick++; }
foreach (l in log) print(l + "\n"); print(done[0] + " / " + done[1] + " after " + tick + " ticks\n");
