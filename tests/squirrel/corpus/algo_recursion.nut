function depth(n) { return n == 0 ? 0 : 1 + depth(n - 1); }
foreach (n in [10, 1000, 5000]) print(depth(n) + "\n");
function ack(m, n) { if (m == 0) return n + 1; if (n == 0) return ack(m - 1, 1); return ack(m - 1, ack(m, n - 1)); }
print(ack(2, 3) + " " + ack(3, 3) + "\n");
function hanoi(n, a, b, c, moves) { if (n == 0) return; hanoi(n - 1, a, c, b, moves); moves.push(a + c); hanoi(n - 1, b, a, c, moves); }
local mv = []; hanoi(10, "A", "B", "C", mv); print(mv.len() + " " + mv[0] + " " + mv[511] + " " + mv.top() + "\n");
function perms(a, k, out) { if (k == a.len()) { local s = ""; foreach (v in a) s += v; out.push(s); return; } for (local i = k; i < a.len(); i++) { local t = a[k]; a[k] = a[i]; a[i] = t; perms(a, k + 1, out); t = a[k]; a[k] = a[i]; a[i] = t; } }
local ps = []; perms(["a", "b", "c", "d"], 0, ps); print(ps.len() + " " + ps[0] + " " + ps[23] + "\n");
function queens(n) { local cols = array(n, 0), count = 0; local place; place = function(r) { if (r == n) { count++; return; } for (local c = 0; c < n; c++) { local ok = true; for (local p = 0; p < r; p++) { local pc = cols[p]; if (pc == c || pc - c == r - p || c - pc == r - p) { ok = false; break; } } if (ok) { cols[r] = c; place(r + 1); } } }; place(0); return count; }
print(queens(6) + " " + queens(8) + "\n");
function gcd(a, b) { return b == 0 ? a : gcd(b, a % b); } print(gcd(1071, 462) + " " + gcd(-12, 18) + " " + gcd(17, 0) + "\n");
function power(b, e, m) { local r = 1; b = b % m; while (e > 0) { if (e & 1) r = (r * b) % m; e = e >> 1; b = (b * b) % m; } return r; } print(power(2, 30, 1000007) + " " + power(3, 200, 13) + "\n");
function sieve(n) { local is = array(n + 1, true); is[0] = false; is[1] = false; for (local i = 2; i * i <= n; i++) if (is[i]) for (local j = i * i; j <= n; j += i) is[j] = false; local c = 0; foreach (v in is) if (v) c++; return c; } print(sieve(10000) + "\n");
function collatz(n) { local s = 0; while (n != 1) { n = n % 2 ? 3 * n + 1 : n / 2; s++; } return s; } local best = 0, bn = 0; for (local i = 1; i < 3000; i++) { local c = collatz(i); if (c > best) { best = c; bn = i; } } print(bn + " " + best + "\n");
function deepthrow(n) { if (n == 0) throw "deep error"; deepthrow(n - 1); } try { deepthrow(3000); } catch (e) { print(e + "\n"); }
