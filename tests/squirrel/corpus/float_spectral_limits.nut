function A(i, j) { return 1.0 / ((i + j) * (i + j + 1) / 2 + i + 1); }
function Av(x, y, n) { for (local i = 0; i < n; i++) { local a = 0.0; for (local j = 0; j < n; j++) a += A(i, j) * x[j]; y[i] = a; } }
function Atv(x, y, n) { for (local i = 0; i < n; i++) { local a = 0.0; for (local j = 0; j < n; j++) a += A(j, i) * x[j]; y[i] = a; } }
function AtAv(x, y, t, n) { Av(x, t, n); Atv(t, y, n); }
local n = 40; local u = array(n, 1.0), v = array(n, 0.0), t = array(n, 0.0);
for (local i = 0; i < 10; i++) { AtAv(u, v, t, n); AtAv(v, u, t, n); }
local vBv = 0.0, vv = 0.0; for (local i = 0; i < n; i++) { vBv += u[i] * v[i]; vv += v[i] * v[i]; }
print(vBv + " " + vv + " " + (vBv / vv) + "\n");
local g = vBv / vv; local r = g; for (local i = 0; i < 20; i++) r = 0.5 * (r + g / r); print(r + "\n");
// float accumulation and comparisons
local sum = 0.0; for (local i = 1; i <= 1000; i++) sum += 1.0 / i; print(sum + "\n");
local prod = 1.0; for (local i = 1; i <= 30; i++) prod *= i; print(prod + "\n");
local tiny = 1.0; local steps = 0; while (tiny > 0) { tiny /= 2; steps++; } print(steps + "\n");
local eps = 1.0; while (1.0 + eps / 2 != 1.0) eps /= 2; print(eps + "\n");
local big = 1.0; steps = 0; while (big * 2 != big) { big *= 2; steps++; if (steps > 2000) break; } print(steps + " " + big + "\n");
print((16777216.0 + 1.0) + " " + (16777216 + 1) + " " + (16777217).tofloat() + "\n");
local fi = 0.1; local ints = []; for (local i = 0; i < 10; i++) { ints.push((fi * i * 10).tointeger()); } foreach (x in ints) print(x + " "); print("\n");
