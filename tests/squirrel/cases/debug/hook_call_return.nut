// The debug hook without debug info: a call and a return event for every
// script function (natives are not reported), none for what the hook itself
// calls; an error the hook raises is dropped.
function show(t, src, line, fn) {
    helper();
    ::print(t.tochar() + " " + src + " " + line + " " + (fn == null ? "-" : fn) + "\n");
    if (fn == "fails" && t == 'c') throw "dropped";
}
function helper() { return 0; }
function plain(a)
{

  local x = a + 1;
  if (x) {
    x++;
  }
}
function split(
  a,
  b) { return a +
  b }
local anon = function() { return 1 }
local lam = @(x) x * 2;
class C { v = 0; constructor() { this.v = 1; } function m() { return 2; } }
function gen() { yield 1; yield 2; }
function tail(n) {
  if (n == 0) return 0;
  return tail(n - 1);
}
function fails() { return 5; }
function thrower() { throw "boom"; }
function outer() { return split(3, 4) + 1; }
setdebughook(show);
plain(1);
split(1, 2);
anon();
lam(3);
C().m();
local g = gen();
resume g;
resume g;
resume g;
tail(2);
print("fails " + fails() + "\n");
try { thrower(); } catch (e) { print("caught " + e + "\n"); }
outer();
[2, 1].sort(@(a, b) a <=> b);
newthread(plain).call(1);
setdebughook(1); // not a function: the hook stays
plain(2);
setdebughook(null);
plain(3);
print("end\n");

// expect: c hook_call_return.nut 11 plain
// expect: r hook_call_return.nut 17 plain
// expect: c hook_call_return.nut 20 split
// expect: r hook_call_return.nut 20 split
// expect: c hook_call_return.nut 22 -
// expect: r hook_call_return.nut 22 -
// expect: c hook_call_return.nut 23 -
// expect: r hook_call_return.nut 23 -
// expect: c hook_call_return.nut 24 constructor
// expect: r hook_call_return.nut 24 constructor
// expect: c hook_call_return.nut 24 m
// expect: r hook_call_return.nut 24 m
// expect: c hook_call_return.nut 25 gen
// expect: r hook_call_return.nut 25 gen
// expect: c hook_call_return.nut 25 gen
// expect: r hook_call_return.nut 25 gen
// expect: c hook_call_return.nut 25 gen
// expect: r hook_call_return.nut 25 gen
// expect: c hook_call_return.nut 25 gen
// expect: r hook_call_return.nut 25 gen
// expect: c hook_call_return.nut 26 tail
// expect: c hook_call_return.nut 26 tail
// expect: c hook_call_return.nut 26 tail
// expect: r hook_call_return.nut 27 tail
// expect: r hook_call_return.nut 27 tail
// expect: r hook_call_return.nut 27 tail
// expect: c hook_call_return.nut 30 fails
// expect: r hook_call_return.nut 30 fails
// expect: fails 5
// expect: c hook_call_return.nut 31 thrower
// expect: r hook_call_return.nut 31 thrower
// expect: caught boom
// expect: c hook_call_return.nut 32 outer
// expect: c hook_call_return.nut 20 split
// expect: r hook_call_return.nut 20 split
// expect: r hook_call_return.nut 32 outer
// expect: c hook_call_return.nut 47 -
// expect: r hook_call_return.nut 47 -
// expect: c hook_call_return.nut 47 -
// expect: r hook_call_return.nut 47 -
// expect: c hook_call_return.nut 47 -
// expect: r hook_call_return.nut 47 -
// expect: c hook_call_return.nut 11 plain
// expect: r hook_call_return.nut 17 plain
// expect: c hook_call_return.nut 11 plain
// expect: r hook_call_return.nut 17 plain
// expect: end
