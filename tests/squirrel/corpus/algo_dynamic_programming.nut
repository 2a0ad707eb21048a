function lcs(a, b) { local m = a.len(), n = b.len(); local dp = []; for (local i = 0; i <= m; i++) dp.push(array(n + 1, 0)); for (local i = 1; i <= m; i++) for (local j = 1; j <= n; j++) dp[i][j] = a[i-1] == b[j-1] ? dp[i-1][j-1] + 1 : (dp[i-1][j] > dp[i][j-1] ? dp[i-1][j] : dp[i][j-1]); local s = "", i = m, j = n; while (i > 0 && j > 0) { if (a[i-1] == b[j-1]) { s = a[i-1].tochar() + s; i--; j--; } else if (dp[i-1][j] >= dp[i][j-1]) i--; else j--; } return s; }
print(lcs("AGGTAB", "GXTXAYB") + " " + lcs("the quick brown fox", "a quick brown dog") + "\n");
function edit(a, b) { local prev = array(b.len() + 1, 0); for (local j = 0; j <= b.len(); j++) prev[j] = j; for (local i = 1; i <= a.len(); i++) { local cur = [i]; for (local j = 1; j <= b.len(); j++) { local c = a[i-1] == b[j-1] ? 0 : 1; local v = prev[j-1] + c; if (prev[j] + 1 < v) v = prev[j] + 1; if (cur[j-1] + 1 < v) v = cur[j-1] + 1; cur.push(v); } prev = cur; } return prev[b.len()]; }
print(edit("kitten", "sitting") + " " + edit("", "abc") + " " + edit("flaw", "lawn") + "\n");
function knap(w, v, cap) { local dp = array(cap + 1, 0); for (local i = 0; i < w.len(); i++) for (local c = cap; c >= w[i]; c--) if (dp[c - w[i]] + v[i] > dp[c]) dp[c] = dp[c - w[i]] + v[i]; return dp[cap]; }
print(knap([1, 3, 4, 5], [1, 4, 5, 7], 7) + " " + knap([10, 20, 30], [60, 100, 120], 50) + "\n");
function coins(cs, amt) { local ways = array(amt + 1, 0); ways[0] = 1; foreach (c in cs) for (local a = c; a <= amt; a++) ways[a] += ways[a - c]; return ways[amt]; }
print(coins([1, 2, 5], 11) + " " + coins([2, 5, 3, 6], 10) + " " + coins([1, 5, 10, 25, 50], 300) + "\n");
function lis(a) { local d = []; foreach (x in a) { local lo = 0, hi = d.len(); while (lo < hi) { local mid = (lo + hi) / 2; if (d[mid] < x) lo = mid + 1; else hi = mid; } if (lo == d.len()) d.push(x); else d[lo] = x; } return d.len(); }
print(lis([10, 9, 2, 5, 3, 7, 101, 18]) + " " + lis([0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15]) + "\n");
local memo = {}; function paths(r, c) { if (r == 0 || c == 0) return 1; local k = r + "," + c; if (k in memo) return memo[k]; local v = paths(r - 1, c) + paths(r, c - 1); memo[k] <- v; return v; } print(paths(10, 10) + " " + paths(16, 16) + " " + paths(17, 17) + "\n");
function bsearch(a, x) { local lo = 0, hi = a.len() - 1; while (lo <= hi) { local m = (lo + hi) >> 1; if (a[m] == x) return m; if (a[m] < x) lo = m + 1; else hi = m - 1; } return -(lo + 1); }
local sorted = []; for (local i = 0; i < 100; i++) sorted.push(i * 3); print(bsearch(sorted, 42) + " " + bsearch(sorted, 43) + " " + bsearch(sorted, -5) + " " + bsearch(sorted, 1000) + "\n");
local floyd = [[0, 3, 999, 7], [8, 0, 2, 999], [5, 999, 0, 1], [2, 999, 999, 0]];
for (local k = 0; k < 4; k++) for (local i = 0; i < 4; i++) for (local j = 0; j < 4; j++) if (floyd[i][k] + floyd[k][j] < floyd[i][j]) floyd[i][j] = floyd[i][k] + floyd[k][j];
foreach (row in floyd) { local s = ""; foreach (v in row) s += v + " "; print(s + "\n"); }
