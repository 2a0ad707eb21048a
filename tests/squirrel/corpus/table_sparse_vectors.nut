// sparse vectors and dot products with integer-keyed tables
function sparse(pairs) { local t = {}; foreach (p in pairs) if (p[1] != 0) t[p[0]] <- p[1]; return t; }
function dot(a, b) { local s = 0; if (a.len() > b.len()) { local t = a; a = b; b = t; } foreach (k, v in a) if (k in b) s += v * b[k]; return s; }
function addv(a, b) { local r = clone a; foreach (k, v in b) { if (k in r) { r[k] += v; if (r[k] == 0) delete r[k]; } else r[k] <- v; } return r; }
function show(v) { local ks = []; foreach (k, _ in v) ks.push(k); ks.sort(); local s = "{"; foreach (i, k in ks) s += (i ? ", " : "") + k + ":" + v[k]; return s + "}"; }
local a = sparse([[0, 1], [5, 2], [100, -3], [7, 0]]), b = sparse([[5, 4], [100, 1], [2, 9], [1000000, 5]]);
print(show(a) + " " + show(b) + "\n" + dot(a, b) + " " + show(addv(a, b)) + " " + show(addv(a, sparse([[5, -2]]))) + "\n");
local big = {}; for (local i = 0; i < 2000; i += 3) big[i * 7919 % 10007] <- i; local big2 = {}; for (local i = 0; i < 2000; i += 5) big2[i * 7919 % 10007] <- 1; print(big.len() + " " + big2.len() + " " + dot(big, big2) + "\n");
local neg = { [-1] = 1, [-2147483648] = 2, [2147483647] = 3 }; print(show(neg) + " " + neg[-2147483648] + "\n");
