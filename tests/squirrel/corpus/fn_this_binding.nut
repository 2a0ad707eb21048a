class Widget {
  name = "w"; items = null;
  constructor(n) { name = n; items = [1, 2, 3]; }
  function mapNames() { return items.map(function(x) { return typeof this + ":" + x; }); }
  function mapLambda() { return items.map(@(x) name + x); }
  function inner() { local f = function() { return typeof this; }; return f(); }
  function innerField() { local f = function() { return name; }; try { return f(); } catch (e) { return "err " + e; } }
  function viaTable() { local t = { name = "table-name", f = function() { return name; } }; return t.f(); }
  function bound() { local f = function() { return name; }.bindenv(this); return f(); }
  function gen() { foreach (x in items) yield name + x; }
  function deferred() { return function() { return name; }; }
}
local w = Widget("alpha");
local r1 = w.mapNames(); print(r1[0] + " " + r1[2] + "\n");
try { local r2 = w.mapLambda(); print(r2[0] + "\n"); } catch (e) { print("lambda: " + e + "\n"); }
print(w.inner() + " " + w.innerField() + " " + w.viaTable() + " " + w.bound() + "\n");
local g = w.gen(); print(resume g + " " + resume g + "\n");
local d = w.deferred(); try { print(d() + "\n"); } catch (e) { print("deferred: " + e + "\n"); }
::name <- "root-name"; print(d() + "\n");
print(d.call(w) + " " + d.call({ name = "other" }) + "\n");
local m = w.bound; print(m() + "\n");
local unbound = Widget.viaTable; print(unbound() + "\n");
local t = { v = 1, get = function() { return v; } }; local getter = t.get; try { print(getter() + "\n"); } catch (e) { print("getter: " + e + "\n"); }
local t2 = { v = 2 }; t2.get <- t.get; print(t2.get() + "\n");
function outerFn() { return this; } print((outerFn() == getroottable()) + "\n");
local env = { x = 42 }; local envf = function() { return x; }.bindenv(env); local holder = { x = 1, f = envf }; print(holder.f() + "\n");
local arr = [function() { return typeof this; }]; print(arr[0]() + "\n");
