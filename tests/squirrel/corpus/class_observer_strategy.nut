// observer/strategy patterns with closures and classes
class Subject { observers = null; constructor() { observers = []; } function attach(o) { observers.push(o); return this; } function notify(ev) { local r = []; foreach (o in observers) r.push(o.update(ev)); return r; } }
class Logger { prefix = ""; constructor(p) { prefix = p; } function update(ev) { return prefix + ev; } }
class Counter { n = 0; function update(ev) { return ++n; } }
local subj = Subject().attach(Logger("log:")).attach(Counter()).attach({ update = @(ev) ev.toupper() });
foreach (ev in ["start", "tick", "stop"]) { local r = subj.notify(ev); print(r[0] + " " + r[1] + " " + r[2] + "\n"); }
local strategies = { add = @(a, b) a + b, mul = @(a, b) a * b, pow = function(a, b) { local r = 1; for (local i = 0; i < b; i++) r *= a; return r; }, concat = @(a, b) a + "" + b };
local names = []; foreach (k, v in strategies) names.push(k); names.sort();
foreach (k in names) print(k + "(3,4)=" + strategies[k](3, 4) + " "); print("\n");
class Pipeline { stages = null; constructor() { stages = []; } function then(f) { stages.push(f); return this; } function run(x) { foreach (s in stages) x = s(x); return x; } }
print(Pipeline().then(@(x) x * 2).then(@(x) x + 1).then(@(x) "result=" + x).run(20) + "\n");
