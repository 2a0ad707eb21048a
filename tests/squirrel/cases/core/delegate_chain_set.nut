// A store that misses a table's slots becomes a store into its delegate: the
// delegate's slots change, and a _set further down the chain runs with the
// delegate it belongs to as this. An error from such a deeper _set is
// reported as the missing index; one from the table's own _set stands.
local p = {x = 1};
local d = {}.setdelegate(p);
d.x = 5;
print(d.rawin("x") + " " + p.x + "\n");
local gp = {y = 2};
local d2 = {}.setdelegate({}.setdelegate(gp));
d2.y = 6;
print(d2.rawin("y") + " " + gp.y + "\n");
local mid = { function _set(k, v) { print("mid set " + k + " " + v + " " + this.tag + "\n"); } };
local top = {tag = "top"}.setdelegate({tag = "inner"}.setdelegate(mid));
top.w = 3;
print(((top.w = 4) == null) + " " + top.rawin("w") + "\n");
local near = { tag = "near", function _set(k, v) { print("near set " + k + " " + this.tag + "\n"); } };
near.setdelegate({ function _set(k, v) { print("far set " + k + " " + this.tag + "\n"); } });
local t2 = {tag = "t2"}.setdelegate(near);
t2.z = 1;
local thrower = { function _set(k, v) { throw "no " + k; } };
local deep = {}.setdelegate({}.setdelegate(thrower));
try { deep.q = 1; } catch (e) print("deep: " + e + "\n");
local shallow = {}.setdelegate(thrower);
try { shallow.q = 1; } catch (e) print("shallow: " + e + "\n");
local nulls = {}.setdelegate({}.setdelegate({ function _set(k, v) { throw null; } }));
try { nulls.q = 1; } catch (e) print("null: " + e + "\n");
// expect: false 5
// expect: false 6
// expect: mid set w 3 inner
// expect: mid set w 4 inner
// expect: false false
// expect: far set z near
// expect: deep: the index 'q' does not exist
// expect: shallow: no q
// expect: null: the index 'q' does not exist
