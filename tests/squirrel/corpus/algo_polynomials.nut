// polynomials as coefficient arrays
function padd(a, b) { local n = a.len() > b.len() ? a.len() : b.len(), r = []; for (local i = 0; i < n; i++) r.push((i < a.len() ? a[i] : 0) + (i < b.len() ? b[i] : 0)); return trim(r); }
function pmul(a, b) { local r = array(a.len() + b.len() - 1, 0); foreach (i, x in a) foreach (j, y in b) r[i + j] += x * y; return trim(r); }
function trim(a) { while (a.len() > 1 && a.top() == 0) a.pop(); return a; }
function peval(a, x) { local r = 0; for (local i = a.len() - 1; i >= 0; i--) r = r * x + a[i]; return r; }
function pstr(a) { local s = ""; for (local i = a.len() - 1; i >= 0; i--) { local c = a[i]; if (c == 0 && a.len() > 1) continue; if (s.len()) s += c < 0 ? " - " : " + "; else if (c < 0) s += "-"; local ac = c < 0 ? -c : c; if (ac != 1 || i == 0) s += ac; if (i > 0) s += "x"; if (i > 1) s += "^" + i; } return s.len() ? s : "0"; }
function pderiv(a) { local r = []; for (local i = 1; i < a.len(); i++) r.push(a[i] * i); return r.len() ? r : [0]; }
local p = [1, -3, 0, 2], q = [-1, 1];
print(pstr(p) + " | " + pstr(q) + "\n");
print(pstr(padd(p, q)) + " | " + pstr(pmul(p, q)) + " | " + pstr(pderiv(p)) + "\n");
local bin = [1]; for (local i = 0; i < 10; i++) bin = pmul(bin, [1, 1]); print(pstr(bin) + "\n");
foreach (x in [-2, -1, 0, 1, 2, 0.5]) print(peval(p, x) + " "); print("\n");
local lo = 0.0, hi = 2.0; for (local i = 0; i < 40; i++) { local mid = (lo + hi) / 2; if (peval(p, mid) * peval(p, lo) <= 0) hi = mid; else lo = mid; } print("root ~ " + lo + "\n");
local x = 1.5; for (local i = 0; i < 6; i++) x = x - peval(p, x) / peval(pderiv(p), x); print("newton " + x + "\n");
