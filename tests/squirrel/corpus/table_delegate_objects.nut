// prototype-style objects with delegates
local Animal = { name = "animal", sound = "...", speak = function() { return name + " says " + sound; }, kind = function() { return "Animal"; } };
local Dog = { sound = "woof", kind = function() { return "Dog<" + getdelegate().kind() + ">"; } }.setdelegate(Animal);
local rex = { name = "rex" }.setdelegate(Dog);
print(rex.speak() + " | " + Dog.speak() + " | " + Animal.speak() + "\n");
print(("sound" in rex) + " " + rex.rawin("sound") + " " + (rex.getdelegate() == Dog) + "\n");
try { print(rex.kind() + "\n"); } catch (e) { print("kind: " + e + "\n"); }
local counter = { _get = function(k) { return k.len(); } };
local magic = {}.setdelegate(counter); print(magic.hello + " " + magic.ab + " " + magic["four"] + "\n");
local readonly = { _set = function(k, v) { throw "read-only: " + k; }, _newslot = function(k, v) { throw "no new slots: " + k; } };
local ro = { x = 1 }.setdelegate(readonly);
try { ro.x = 2; print("x set " + ro.x + "\n"); } catch (e) { print(e + "\n"); }
try { ro.y = 2; } catch (e) { print(e + "\n"); }
try { ro.z <- 2; } catch (e) { print(e + "\n"); }
local arith = { _add = function(o) { return { v = v + o.v }.setdelegate(getdelegate()); }, _tostring = function() { return "V(" + v + ")"; }, _cmp = function(o) { return v <=> o.v; } };
local v1 = { v = 1 }.setdelegate(arith), v2 = { v = 2 }.setdelegate(arith);
print((v1 + v2) + " " + (v1 < v2) + " " + (v2 > v1) + "\n");
local lst = [{ v = 3 }.setdelegate(arith), v2, v1]; lst.sort(); local s = ""; foreach (x in lst) s += x + " "; print(s + "\n");
local nd = {}.setdelegate(null); print(nd.getdelegate() + "|\n");
try { ({}).setdelegate(5); } catch (e) { print(e + "\n"); }
local loopA = {}, loopB = {}; loopA.setdelegate(loopB); try { loopB.setdelegate(loopA); print("cycle allowed\n"); } catch (e) { print(e + "\n"); }
local calls = { _call = function(self, a) { return "called " + a; } }; local cf = {}.setdelegate(calls); print(cf(1) + "\n");
