// Where a naive engine (or the reference) would crash, the script gets an
// error it can catch, and the host survives.
function deep(n) { return 1 + deep(n + 1); }
try { deep(0); } catch (e) { print("recursion: " + e + "\n"); }
// script -> native -> script recursion hits the same limit
function viaNative() { [1].map(function(x) { return viaNative(); }); }
try { viaNative(); } catch (e) { print("native recursion: " + e + "\n"); }
// a metamethod that recurses into itself
class Loop { function _get(k) { return this[k]; } }
try { Loop().anything; } catch (e) { print("metamethod recursion: " + e + "\n"); }
local minInt = -2147483647 - 1;
try { print(minInt / -1); } catch (e) { print("min / -1: " + e + "\n"); }
print("min % -1: " + (minInt % -1) + "\n");
try { print(7 % 0); } catch (e) { print("mod zero: " + e + "\n"); }
try { print(7 / 0); } catch (e) { print("div zero: " + e + "\n"); }
function gen() { try { yield 1; } catch (e) { print("never caught inside\n"); } }
try { local g = gen(); print("yield in try: " + resume g + "\n"); } catch (e) { print("yield in try: " + e + "\n"); }
// nesting deeper than the compiler's stack takes (a million parentheses) is a
// compile error, not a crashed compiler
local open = "(", close = ")";
for (local i = 0; i < 20; i++) { open += open; close += close; }
local src = "return " + open + "1" + close;
try { compilestring(src); } catch (e) { print("nesting: " + e + "\n"); }
// locals copied by plain moves still count against the register limit
// (register numbers past it would wrap onto 'this')
src = "local a = 1;";
for (local i = 0; i < 300; i++) src += " local v" + i + " = a;";
try { compilestring(src + " return this;"); print("300 locals compiled\n"); }
catch (e) { print("locals: " + e + "\n"); }
// tail calls do not grow the stack
function count(n, acc) { if (n == 0) return acc; return count(n - 1, acc + 1); }
print(count(1000000, 0) + "\n");
// expect: recursion: stack overflow
// expect: native recursion: Native stack overflow
// expect: metamethod recursion: Native stack overflow
// expect: min / -1: integer overflow
// expect: min % -1: 0
// expect: mod zero: modulo by zero
// expect: div zero: division by zero
// expect: yield in try: 1
// expect: nesting: nesting too deep
// expect: locals: internal compiler error: too many locals
// expect: 1000000
