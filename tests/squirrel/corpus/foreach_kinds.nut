foreach (i, c in "héllo") print(i + ":" + c + " "); print("\n");
class K { a = 1; b = "x"; function m() {} static s = 5; }
local n = 0; foreach (k, v in K) n++; print("class members " + n + "\n");
local inst = K(); local names = []; foreach (k, v in inst) names.push(k + "=" + typeof v); names.sort(); foreach (x in names) print(x + " "); print("\n");
function g() { yield "a"; yield "b"; return "ret"; }
foreach (i, v in g()) print(i + "=" + v + " "); print("\n");
local t = { x = 1, y = 2, z = 3 }; local sum = 0; foreach (k, v in t) { t[k] = v * 10; } foreach (k, v in t) sum += v; print(sum + "\n");
local arr = [1, 2, 3]; foreach (i, v in arr) { if (i == 0) arr.push(4); } print(arr.len() + "\n");
local a2 = [5, 6, 7, 8]; local seen = []; foreach (v in a2) { seen.push(v); if (v == 6) a2.pop(); } foreach (v in seen) print(v); print("\n");
local tdel = {}; for (local i = 0; i < 10; i++) tdel[i] <- i; foreach (k, v in tdel) if (k % 2) delete tdel[k]; print(tdel.len() + "\n");
local nested = [[1, 2], [3, [4, 5]], 6]; function flat(a, out) { foreach (v in a) if (typeof v == "array") flat(v, out); else out.push(v); return out; } foreach (v in flat(nested, [])) print(v); print("\n");
local idx = 0; foreach (v in array(5, null)) idx++; print(idx + "\n");
foreach (k, v in {}) print("never\n");
foreach (v in []) print("never\n");
foreach (v in "") print("never\n");
local th = newthread(function() { suspend(1); suspend(2); return 3; });
try { foreach (v in th) print(v + " "); } catch (e) { print("thread foreach: " + e + "\n"); }
local outer = 0; foreach (i in [1, 2, 3]) { foreach (j in [10, 20]) { if (j == 20) break; outer += i * j; } } print(outer + "\n");
local s = ""; foreach (v in [1, 2, 3].map(@(x) x * x).filter(@(i, v) v > 1)) s += v; print(s + "\n");
local lastk = null, lastv = null; foreach (k, v in [9, 8, 7]) { lastk = k; lastv = v; } print(lastk + " " + lastv + "\n");
local ft = [1.5, 2.5]; foreach (v in ft) print((v * 2) + " "); print("\n");
foreach (i, v in ["a", "b"]) { i = 100; v = "z"; } print("ok\n");
