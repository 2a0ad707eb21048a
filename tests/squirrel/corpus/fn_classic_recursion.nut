// ackermann, tak, fib variants and mutual recursion
function ack(m, n) { if (m == 0) return n + 1; if (n == 0) return ack(m - 1, 1); return ack(m - 1, ack(m, n - 1)); }
function tak(x, y, z) { if (y >= x) return z; return tak(tak(x - 1, y, z), tak(y - 1, z, x), tak(z - 1, x, y)); }
function fibr(n) { return n < 2 ? n : fibr(n - 1) + fibr(n - 2); }
function fibi(n) { local a = 0, b = 1; for (local i = 0; i < n; i++) { local t = b; b = a + b; a = t; } return a; }
function isEven(n) { return n == 0 ? true : isOdd(n - 1); }
function isOdd(n) { return n == 0 ? false : isEven(n - 1); }
print(ack(2, 9) + " " + ack(3, 4) + "\n");
print(tak(18, 12, 6) + " " + tak(12, 8, 4) + "\n");
print(fibr(22) + " " + fibi(22) + " " + fibi(46) + " " + fibi(47) + " " + fibi(48) + "\n");
print(isEven(1000) + " " + isOdd(777) + "\n");
local tfib = function(n, a = 0, b = 1) { return n == 0 ? a : callee()(n - 1, b, a + b); }; print(tfib(40) + "\n");
function sumTo(n, acc = 0) { if (n == 0) return acc; return sumTo(n - 1, acc + n); } print(sumTo(100000) + "\n");
