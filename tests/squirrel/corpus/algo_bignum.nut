// big-number arithmetic in arrays of base-10000 limbs
const BASE = 10000;
function fromInt(n) { local r = []; if (n == 0) r.push(0); while (n > 0) { r.push(n % BASE); n = n / BASE; } return r; }
function add(a, b) { local r = [], c = 0; for (local i = 0; i < a.len() || i < b.len() || c; i++) { local s = c + (i < a.len() ? a[i] : 0) + (i < b.len() ? b[i] : 0); r.push(s % BASE); c = s / BASE; } return r; }
function mul(a, b) { local r = array(a.len() + b.len(), 0); foreach (i, x in a) { local c = 0; for (local j = 0; j < b.len() || c; j++) { local cur = r[i + j] + x * (j < b.len() ? b[j] : 0) + c; r[i + j] = cur % BASE; c = cur / BASE; } } while (r.len() > 1 && r.top() == 0) r.pop(); return r; }
function str(a) { local s = "" + a.top(); for (local i = a.len() - 2; i >= 0; i--) { local p = "" + a[i]; while (p.len() < 4) p = "0" + p; s += p; } return s; }
local f = fromInt(1);
for (local i = 1; i <= 50; i++) { f = mul(f, fromInt(i)); if (i % 10 == 0) print(i + "! = " + str(f) + "\n"); }
local a = fromInt(0), b = fromInt(1);
for (local i = 0; i < 200; i++) { local t = add(a, b); a = b; b = t; }
print("fib200 = " + str(a) + "\n");
local p = fromInt(1); for (local i = 0; i < 100; i++) p = mul(p, fromInt(2));
print("2^100 = " + str(p) + "\n");
print("digits " + str(p).len() + "\n");
// 32-bit wrap checks
local x = 2147483647; print((x + 1) + " " + (x * 2) + " " + (-x - 2) + "\n");
print((46341 * 46341) + " " + (65536 * 65536) + " " + "\n");
