// queue of timed events processed in order with ties broken by insertion
class Event { time = 0; seq = 0; name = ""; constructor(t, s, n) { time = t; seq = s; name = n; } function _cmp(o) { if (time != o.time) return time <=> o.time; return seq <=> o.seq; } function _tostring() { return name + "@" + time; } }
class Sim { queue = null; seq = 0; now = 0; log = null; constructor() { queue = []; log = []; } function at(t, n, fn = null) { queue.push(Event(t, seq++, n)); if (fn) queue.top().fn <- fn; } function run(limit) { while (queue.len() && now <= limit) { queue.sort(); local e = queue.remove(0); now = e.time; log.push(e.tostring()); if ("fn" in e) e.fn(this); } } }
try { local s = Sim(); s.at(5, "a"); s.at(1, "b"); s.at(5, "c"); s.at(3, "d"); s.run(10); print(s.log.reduce(@(x, y) x + " " + y) + "\n"); } catch (e) { print("sim error: " + e + "\n"); }
class Ev2 { time = 0; seq = 0; name = ""; fn = null; constructor(t, s, n, f) { time = t; seq = s; name = n; fn = f; } function _cmp(o) { return time != o.time ? time <=> o.time : seq <=> o.seq; } }
local q = [], seq = 0, log = [];
function at(t, n, f = null) { q.push(Ev2(t, seq++, n, f)); }
at(0, "start", function(now) { at(now + 3, "tick"); at(now + 3, "tock"); at(now + 1, "early"); });
at(2, "two"); at(3, "three", @(now) at(now, "same-time"));
while (q.len()) { q.sort(); local e = q.remove(0); log.push(e.name + "@" + e.time); if (e.fn) e.fn(e.time); }
print(log.reduce(@(x, y) x + " " + y) + "\n");
