class Rec {
  data = null;
  constructor() { data = {}; }
  function _set(k, v) { ::print("_set " + k + "\n"); if (k == "bad") throw "refused " + k; data[k] <- v; }
  function _get(k) { ::print("_get " + k + "\n"); if (k in data) return data[k]; throw null; }
  function _newslot(k, v) { ::print("_newslot " + k + "\n"); data[k] <- v * 100; }
  function _delslot(k) { ::print("_delslot " + k + "\n"); delete data[k]; }
}
local r = Rec();
r.x = 1; print(r.x + "\n");
try { r.bad = 2; } catch (e) { print("err " + e + "\n"); }
try { r.y <- 3; print("newslot ok " + r.y + "\n"); } catch (e) { print("newslot err " + e + "\n"); }
try { delete r.x; print("deleted " + ("x" in r.data) + "\n"); } catch (e) { print("delete err " + e + "\n"); }
try { print(r.nope + "\n"); } catch (e) { print("get err " + e + "\n"); }
r.x = 5; r.x += 2; print(r.data.x + "\n");
r.x++; print(r.data.x + "\n");
print(("x" in r) + " " + ("data" in r) + "\n");
local t = { _x = 0 }.setdelegate({ _set = function(k, v) { ::print("tset " + k + "\n"); rawset("_" + k, v); }, _get = function(k) { return rawget("_" + k); } });
t.x = 5; print(t.x + " " + t._x + "\n");
t.x += 1; print(t.x + "\n");
