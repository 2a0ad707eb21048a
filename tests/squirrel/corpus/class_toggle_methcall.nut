// methcall-style toggles and nth-toggles through inheritance
class Toggle { state = false; constructor(s) { state = s; } function value() { return state; } function activate() { state = !state; return this; } }
class NthToggle extends Toggle { countMax = 0; counter = 0; constructor(s, m) { base.constructor(s); countMax = m; counter = 0; } function activate() { counter++; if (counter >= countMax) { base.activate(); counter = 0; } return this; } }
local n = 1000, val = true, t = Toggle(val);
for (local i = 0; i < n; i++) val = t.activate().value();
print(t.value() + "\n");
val = true; local nt = NthToggle(val, 3);
for (local i = 0; i < n; i++) val = nt.activate().value();
print(nt.value() + " " + nt.counter + "\n");
local tog = []; for (local i = 0; i < 10; i++) tog.push(i % 2 ? Toggle(false) : NthToggle(true, i + 1));
for (local r = 0; r < 7; r++) foreach (x in tog) x.activate();
local s = ""; foreach (x in tog) s += x.value() ? "1" : "0"; print(s + "\n");
