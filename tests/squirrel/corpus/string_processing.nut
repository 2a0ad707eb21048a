local s = "The quick brown fox jumps over the lazy dog";
print(s.len() + " " + s.find("o") + " " + s.find("o", 13) + " " + s.find("cat") + " " + s.find("") + " " + s.find("", 5) + " " + s.find("T") + "\n");
print(s.slice(4, 9) + "|" + s.slice(-3) + "|" + s.slice(-8, -4) + "|" + s.slice(0, 0) + "|" + s.slice(43) + "|\n");
print(s.toupper() + "\n" + s.tolower() + "\n");
local words = []; local cur = ""; foreach (c in s) { if (c == ' ') { words.push(cur); cur = ""; } else cur += c.tochar(); } words.push(cur);
print(words.len() + " " + words[3] + "\n");
local rev = ""; for (local i = s.len() - 1; i >= 0; i--) rev += s[i].tochar(); print(rev + "\n");
function replace(s, a, b) { local r = "", i = 0; while (true) { local j = s.find(a, i); if (j == null) break; r += s.slice(i, j) + b; i = j + a.len(); } return r + s.slice(i); }
print(replace(s, "the", "THE") + "\n" + replace("aaaa", "aa", "b") + "\n");
function pad(x, n, c = " ") { local t = "" + x; while (t.len() < n) t = c + t; return t; }
for (local i = 1; i <= 1000; i *= 10) print(pad(i, 6) + "|" + pad(i, 6, "0") + "\n");
print(("abc" < "abd") + " " + ("abc" < "ab") + " " + ("" < "a") + " " + ("B" < "a") + " " + ("abc" == "abc") + " " + ("a" <=> "b") + " " + ("b" <=> "a") + "\n");
local esc = "tab\there\nnl \"q\" \\ \x41\x42 end"; print(esc + " " + esc.len() + "\n");
local v = @"verbatim ""quoted"" \n no escape
second line"; print(v + " " + v.len() + "\n");
print("abc"[0] + " " + "abc"[-1] + " " + "\xff"[0] + " " + "é".len() + "\n");
print("  trim me  ".len() + " " + "x".tointeger(16) + " " + "ff".tointeger(16) + " " + "-12".tointeger() + " " + "0x10".tointeger() + " " + "077".tointeger(8) + " " + "z".tointeger(36) + "\n");
print(("a" + 1 + 2) + " " + (1 + 2 + "a") + " " + ("x" + 1.5) + " " + ("t" + true) + "\n");
local cnt = {}; foreach (c in "mississippi") { local k = c.tochar(); if (k in cnt) cnt[k]++; else cnt[k] <- 1; }
local ks = []; foreach (k, v in cnt) ks.push(k); ks.sort(); foreach (k in ks) print(k + cnt[k]); print("\n");
print("ABC".tolower() + "xyz".toupper() + "MiXeD 123 !@#".toupper() + "\n");
print("a,b,,c".find(",,") + " " + "hello".slice(1, -1) + "\n");
