// memoization, string keys, recursion: word break, partitions, catalan
local dict = {}; foreach (w in ["apple", "pen", "applepen", "pine", "pineapple", "cats", "dog", "sand", "and", "cat"]) dict[w] <- true;
function wordBreak(s, memo = null) { if (memo == null) memo = {}; if (s in memo) return memo[s]; if (s == "") return [""]; local res = []; for (local i = 1; i <= s.len(); i++) { local pre = s.slice(0, i); if (pre in dict) foreach (rest in wordBreak(s.slice(i), memo)) res.push(rest == "" ? pre : pre + " " + rest); } memo[s] <- res; return res; }
foreach (s in ["pineapplepenapple", "catsanddog", "catsandog"]) { local r = wordBreak(s); r.sort(); print(s + ": " + r.len()); foreach (x in r) print(" [" + x + "]"); print("\n"); }
local pmemo = {}; function parts(n, k) { if (n == 0) return 1; if (n < 0 || k == 0) return 0; local key = n + "," + k; if (key in pmemo) return pmemo[key]; local v = parts(n - k, k) + parts(n, k - 1); pmemo[key] <- v; return v; }
foreach (n in [1, 5, 10, 50, 100]) print("p(" + n + ")=" + parts(n, n) + " "); print("\n");
local cat = [1]; for (local i = 1; i < 20; i++) { local c = 0; for (local j = 0; j < i; j++) c += cat[j] * cat[i - 1 - j]; cat.push(c); } print(cat.reduce(@(a, b) a + " " + b) + "\n");
function subsets(a) { local out = [[]]; foreach (x in a) { local n = out.len(); for (local i = 0; i < n; i++) { local s = clone out[i]; s.push(x); out.push(s); } } return out; }
local ss = subsets(["a", "b", "c", "d"]); print(ss.len() + " " + ss.map(@(s) s.len() ? s.reduce(@(a, b) a + b) : "-").reduce(@(a, b) a + "," + b) + "\n");
