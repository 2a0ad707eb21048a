// Functors and lazy objects built on metamethods: _call objects composed
// into pipelines, a memoising _get that recurses through itself, vectors
// with arithmetic metamethods, and the limits a metamethod runs under.
class Functor {
  f = null; name = null;
  constructor(n, fn) { name = n; f = fn; }
  function _call(self, x) { return f(x); }
  function then(g) { local a = this; return Functor(name + ">" + g.name, @(x) g(a(x))); }
}
local inc = Functor("inc", @(x) x + 1), dbl = Functor("dbl", @(x) x * 2), sq = Functor("sq", @(x) x * x);
local chain = inc.then(dbl).then(sq).then(inc);
print(chain.name + " (3) = " + chain(3) + "\n");
local many = inc;
for (local i = 0; i < 30; i++) many = many.then(inc);
print("31 nested functors: " + many(0) + "\n");

// a memo table whose _get computes missing Fibonacci numbers through itself
class Fib {
  memo = null;
  constructor() { memo = {[0] = 0, [1] = 1}; }
  function _get(n) {
    if (typeof n != "integer") throw null;
    if (n in memo) return memo[n];
    local v = this[n - 1] + this[n - 2];
    memo[n] <- v;
    return v;
  }
}
local fib = Fib();
print("fib[40] " + fib[40] + "\n");
// filled from the bottom up, a larger one needs no deep nesting
local big = Fib();
for (local i = 2; i <= 300; i += 10) big[i];
print("fib[46] " + big[46] + " memo " + big.memo.len() + "\n");
try { Fib()[200]; } catch (e) { print("fib[200] at once: " + e + "\n"); }

class Vec {
  x = 0; y = 0;
  constructor(a, b) { x = a; y = b; }
  function _add(o) { return Vec(x + o.x, y + o.y); }
  function _sub(o) { return Vec(x - o.x, y - o.y); }
  function _mul(k) { return k instanceof Vec ? x * k.x + y * k.y : Vec(x * k, y * k); }
  function _unm() { return Vec(-x, -y); }
  function _cmp(o) { local a = x * x + y * y, b = o.x * o.x + o.y * o.y; return a < b ? -1 : a > b ? 1 : 0; }
  function _tostring() { return "(" + x + ", " + y + ")"; }
  function _typeof() { return "vec"; }
}
local v = Vec(1, 2), w = Vec(3, -1);
print((v + w) + " " + (v - w) + " " + (v * 3) + " " + (v * w) + " " + (-v) + " " + typeof v + "\n");
local vs = [Vec(3, 4), Vec(1, 0), Vec(0, 2), Vec(-1, -1)];
vs.sort(@(a, b) a <=> b);
print(vs.reduce(@(a, b) a + " " + b) + "\n");
local sum = Vec(0, 0);
for (local i = 0; i < 1000; i++) sum += Vec(i % 3, 1);
print("sum " + sum + "\n");

// a recursion inside a metamethod runs on the stack the calls before it grew
function depth(n) { return n == 0 ? 0 : 1 + depth(n - 1); }
class Deep { function _get(k) { return ::depth(k); } }
local d = Deep();
foreach (n in [10, 100, 1000]) {
  try { print("in _get " + n + ": " + d[n] + "\n"); } catch (e) { print("in _get " + n + ": " + e + "\n"); }
}
depth(5000);
try { print("after a deep call: " + d[1000] + "\n"); } catch (e) { print("after a deep call: " + e + "\n"); }
// _call nests like any other metamethod
class Countdown { function _call(self, n) { return n == 0 ? "done" : this(n - 1); } }
foreach (n in [50, 150]) {
  try { print("_call " + n + ": " + Countdown()(n) + "\n"); } catch (e) { print("_call " + n + ": " + e + "\n"); }
}
