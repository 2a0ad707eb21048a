// weakref() of one object gives the same reference every time, kept across
// collections: equal, and one key in a table. A reference to a dead object
// reads null and a new object gets a reference of its own.
function gen() { yield 1; }
class C {}
local things = [["table", {}], ["array", [1]], ["class", C], ["instance", C()],
                ["closure", function() {}], ["native", print], ["generator", gen()],
                ["thread", newthread(gen)], ["string", "text"]];
foreach (t in things) {
  local w1 = t[1].weakref();
  collectgarbage();
  local w2 = t[1].weakref();
  local keys = {};
  keys[w1] <- 1;
  keys[w2] <- 2;
  local ww = w1.weakref();
  print(t[0] + ": " + (w1 == w2) + " " + keys.len() + " " + keys[w1] + " " + (w2 in keys) +
        " ref " + (w2.ref() == t[1]) + " of weakref " + (ww == w1) + " " + (ww == w1.weakref()) +
        " " + (ww.ref() == w1) + "\n");
}
local dead = {}.weakref();
collectgarbage();
local fresh = {}, fw = fresh.weakref();
print((dead.ref() == null) + " " + (fw == dead) + " " + (fw.ref() == fresh) + " " + (fw == fresh.weakref()) + "\n");
local n = 5, x = 1.5, b = true;
print(typeof n.weakref() + " " + typeof x.weakref() + " " + typeof b.weakref() + "\n");
// expect: table: true 1 2 true ref true of weakref false true true
// expect: array: true 1 2 true ref true of weakref false true true
// expect: class: true 1 2 true ref true of weakref false true true
// expect: instance: true 1 2 true ref true of weakref false true true
// expect: closure: true 1 2 true ref true of weakref false true true
// expect: native: true 1 2 true ref true of weakref false true true
// expect: generator: true 1 2 true ref true of weakref false true true
// expect: thread: true 1 2 true ref true of weakref false true true
// expect: string: true 1 2 true ref true of weakref false true true
// expect: true false true true
// expect: integer float bool
