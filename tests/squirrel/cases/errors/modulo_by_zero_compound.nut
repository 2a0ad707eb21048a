// An integer %= by zero on a field, an element, a class member or a global
// raises "modulo by zero", as `/=` there raises "division by zero".
local t = {a = 5}, arr = [5], z = 0;
class C { x = 5; }
local c = C();
::g <- 5;
foreach (name, f in [
  ["field", function() { t.a %= z; }],
  ["element", function() { arr[0] %= 0; }],
  ["member", function() { c.x %= z; }],
  ["global", function() { ::g %= 0; }],
  ["field /=", function() { t.a /= z; }],
  ["element /=", function() { arr[0] /= 0; }],
]) {
  try { print(f[0] + ": " + f[1]() + "\n"); } catch (e) { print(f[0] + ": " + e + "\n"); }
}
print(t.a + " " + arr[0] + " " + c.x + " " + ::g + "\n");
// expect: field: modulo by zero
// expect: element: modulo by zero
// expect: member: modulo by zero
// expect: global: modulo by zero
// expect: field /=: division by zero
// expect: element /=: division by zero
// expect: 5 5 5 5
