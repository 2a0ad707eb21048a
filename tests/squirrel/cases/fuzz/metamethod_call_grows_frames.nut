// Found by the fuzzer: a _get metamethod call that makes the call-frame stack
// grow must not leave the interpreter reading the frame it had before.
class C { function _get(k) { return 1; } }
local c = C();
function deep(n) { if (n == 0) return c.missing; return deep(n - 1) + 0; }
local sum = 0;
for (local i = 0; i < 300; i++) sum += deep(i);
print(sum + "\n");
// expect: 300
