// Compound assignments on every kind of place: locals, captured variables,
// globals, table slots, array elements, instance fields, class statics and
// fields behind _get/_set, with integers, floats and strings.
class Account {
  balance = 0; history = null;
  static stats = {created = 0};
  constructor(b) { balance = b; history = []; Account.stats.created += 1; }
  function apply(op, amount) {
    switch (op) {
    case "+": balance += amount; break;
    case "-": balance -= amount; break;
    case "*": balance *= amount; break;
    case "/": balance /= amount; break;
    case "%": balance %= amount; break;
    }
    history.push(op + amount);
    return balance;
  }
}
local acct = Account(1000);
foreach (step in [["+", 250], ["-", 75], ["*", 3], ["/", 7], ["%", 97], ["+", 0.5], ["*", 4], ["/", 0.25]])
  print(step[0] + step[1] + " -> " + acct.apply(step[0], step[1]) + "\n");
Account(1); Account(2);
print("created " + Account.stats.created + " history " + acct.history.len() + "\n");

// the same operators on each place
local t = {v = 100}, a = [100, 0], g = 100;
::gl <- 100;
t.v += 5; t.v -= 3; t.v *= 7; t.v /= 2; t.v %= 13;
a[0] += 5; a[0] -= 3; a[0] *= 7; a[0] /= 2; a[0] %= 13;
::gl += 5; ::gl -= 3; ::gl *= 7; ::gl /= 2; ::gl %= 13;
g += 5; g -= 3; g *= 7; g /= 2; g %= 13;
local captured = 100;
(function() { captured += 5; captured -= 3; captured *= 7; captured /= 2; captured %= 13; })();
print("slot " + t.v + " element " + a[0] + " global " + ::gl + " local " + g + " outer " + captured + "\n");

// through metamethods: _get and _set see every step
class Proxy {
  store = null; log = null;
  constructor() { store = {x = 10}; log = []; }
  function _get(k) { log.push("get " + k); if (k in store) return store[k]; throw null; }
  function _set(k, v) { log.push("set " + k + "=" + v); if (k in store) store[k] = v; else throw null; }
}
local px = Proxy();
px.x += 5; px.x *= 2; px.x %= 7;
print("proxy " + px.store.x + " log " + px.log.len() + ": " + px.log.reduce(@(a, b) a + ", " + b) + "\n");
try { px.y += 1; } catch (e) { print("missing field: " + e + "\n"); }

// strings grow by +=, other operators refuse them
local s = "ab";
s += 1; s += 2.5; s += "z"; s += true;
print("string " + s + "\n");
foreach (op in ["-=", "*=", "/="]) {
  try { local q = "x"; compilestring("local q = \"x\"; q " + op + " 2; return q;")(); }
  catch (e) { print(op + " on a string: " + e + "\n"); }
}

// division and modulo by zero on each place
local z = 0;
foreach (label, f in [["slot /", @() t.v /= z], ["slot %", @() t.v %= z], ["element %", @() a[0] %= z],
                      ["global %", @() ::gl %= z], ["local /", function() { local q = 4; q /= z; return q; }],
                      ["field %", @() Account(5).balance %= z], ["static /", @() Account.stats.created /= z]]) {
  try { print(f[0] + " " + f[1]() + "\n"); } catch (e) { print(f[0] + " by zero: " + e + "\n"); }
}
// floats keep their own rules
local fl = 7.5;
fl %= 2; fl *= 1e30; fl /= 1e-30;
print("float " + fl + " " + (fl > 1e38) + "\n");
// 32-bit wrap-around
local w = 0x7FFFFFFF;
w += 1; print("wrap " + w + "\n");
w -= 1; print("back " + w + "\n");
w *= 2; print("doubled " + w + "\n");
