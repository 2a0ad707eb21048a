// sorting algorithms over arrays with ties and negatives
function bubble(a) { local n = a.len(); for (local i = 0; i < n; i++) for (local j = 0; j < n - 1 - i; j++) if (a[j] > a[j+1]) { local t = a[j]; a[j] = a[j+1]; a[j+1] = t; } return a; }
function insertion(a) { for (local i = 1; i < a.len(); i++) { local k = a[i], j = i - 1; while (j >= 0 && a[j] > k) { a[j+1] = a[j]; j--; } a[j+1] = k; } return a; }
function quick(a, lo = 0, hi = null) { if (hi == null) hi = a.len() - 1; if (lo >= hi) return a; local p = a[(lo + hi) / 2], i = lo, j = hi; while (i <= j) { while (a[i] < p) i++; while (a[j] > p) j--; if (i <= j) { local t = a[i]; a[i] = a[j]; a[j] = t; i++; j--; } } quick(a, lo, j); quick(a, i, hi); return a; }
function merge(a) { if (a.len() <= 1) return a; local m = a.len() / 2; local l = merge(a.slice(0, m)), r = merge(a.slice(m)); local res = [], i = 0, j = 0; while (i < l.len() && j < r.len()) res.append(l[i] <= r[j] ? l[i++] : r[j++]); while (i < l.len()) res.push(l[i++]); while (j < r.len()) res.push(r[j++]); return res; }
function heap(a) { local n = a.len(); local sift = function(a, s, e) { local root = s; while (root * 2 + 1 <= e) { local c = root * 2 + 1, sw = root; if (a[sw] < a[c]) sw = c; if (c + 1 <= e && a[sw] < a[c+1]) sw = c + 1; if (sw == root) return; local t = a[root]; a[root] = a[sw]; a[sw] = t; root = sw; } }; for (local s = (n - 2) / 2; s >= 0; s--) sift(a, s, n - 1); for (local e = n - 1; e > 0; e--) { local t = a[e]; a[e] = a[0]; a[0] = t; sift(a, 0, e - 1); } return a; }
local seed = 12345;
function rnd() { seed = (seed * 1103515245 + 12345) & 0x7fffffff; return seed % 100 - 50; }
local data = []; for (local i = 0; i < 40; i++) data.push(rnd());
function show(name, a) { local s = name + ":"; foreach (v in a) s += " " + v; print(s + "\n"); }
show("orig", data);
show("bubble", bubble(clone data));
show("insert", insertion(clone data));
show("quick", quick(clone data));
show("merge", merge(clone data));
show("heap", heap(clone data));
local b = clone data; b.sort(); show("builtin", b);
b.sort(@(x, y) y <=> x); show("desc", b);
local recs = []; foreach (i, v in data) recs.push({k = v % 5, i = i});
recs.sort(@(a, b) a.k <=> b.k);
local s = ""; foreach (r in recs) s += r.k + "/" + r.i + " "; print(s + "\n");
local fl = [3.5, -0.0, 1e10, 1e-10, 2, -7, 0.1, 100];
fl.sort(); foreach (v in fl) print(v + " "); print("\n");
local strs = ["pear", "Apple", "apple", "", "banana", "Banana", "b"];
strs.sort(); foreach (v in strs) print("[" + v + "]"); print("\n");
strs.sort(@(a, b) a.len() <=> b.len()); foreach (v in strs) print("[" + v + "]"); print("\n");
