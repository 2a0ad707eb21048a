local text = "It was the best of times, it was the worst of times, it was the age of wisdom, it was the age of foolishness, it was the epoch of belief";
function split(s, sep) { local r = [], i = 0; while (true) { local j = s.find(sep, i); if (j == null) { r.push(s.slice(i)); return r; } r.push(s.slice(i, j)); i = j + sep.len(); } }
function join(a, sep) { local s = ""; foreach (i, v in a) s += (i ? sep : "") + v; return s; }
function strip(s) { local a = 0, b = s.len(); while (a < b && (s[a] == ' ' || s[a] == ',')) a++; while (b > a && (s[b-1] == ' ' || s[b-1] == ',')) b--; return s.slice(a, b); }
local words = split(text, " ").map(@(w) strip(w).tolower());
local freq = {}; foreach (w in words) freq[w] <- (w in freq) ? freq[w] + 1 : 1;
local pairs = []; foreach (w, c in freq) pairs.push([w, c]);
pairs.sort(@(a, b) b[1] != a[1] ? b[1] <=> a[1] : a[0] <=> b[0]);
foreach (p in pairs.slice(0, 6)) print(p[0] + "=" + p[1] + " "); print("\n");
print(join(split("a,b,,c,", ","), "|") + " " + split("", ",").len() + "\n");
function capitalize(s) { return s.len() ? s.slice(0, 1).toupper() + s.slice(1) : s; }
print(join(split("hello big wide world", " ").map(capitalize), " ") + "\n");
function isPal(s) { local t = ""; foreach (c in s.tolower()) if (c >= 'a' && c <= 'z') t += c.tochar(); for (local i = 0, j = t.len() - 1; i < j; i++, j--) if (t[i] != t[j]) return false; return true; }
foreach (s in ["A man, a plan, a canal: Panama", "hello", "", "No lemon, no melon"]) print(isPal(s) + " "); print("\n");
function caesar(s, k) { local r = ""; foreach (c in s) { if (c >= 'a' && c <= 'z') r += ((c - 'a' + k + 26) % 26 + 'a').tochar(); else if (c >= 'A' && c <= 'Z') r += ((c - 'A' + k + 26) % 26 + 'A').tochar(); else r += c.tochar(); } return r; }
local enc = caesar("Hello, World!", 3); print(enc + " " + caesar(enc, -3) + "\n");
function rle(s) { local r = "", i = 0; while (i < s.len()) { local j = i; while (j < s.len() && s[j] == s[i]) j++; r += (j - i) + s[i].tochar(); i = j; } return r; }
print(rle("aaabccddddde") + " " + rle("") + " " + rle("x") + "\n");
function hex(n) { local d = "0123456789abcdef", s = ""; if (n == 0) return "0"; while (n != 0) { s = d[n & 15].tochar() + s; n = n >>> 4; } return s; }
foreach (v in [0, 255, 4096, -1, 0x7fffffff, -2147483648, 48879]) print(hex(v) + " "); print("\n");
function bin(n, w) { local s = ""; for (local i = w - 1; i >= 0; i--) s += (n >> i) & 1; return s; } print(bin(5, 8) + " " + bin(-1, 4) + " " + bin(0xA5, 8) + "\n");
local csv = "name,age,city\nann,31,paris\nbob,27,berlin\ncid,45,rome";
local rows = split(csv, "\n").map(@(l) split(l, ","));
local hdr = rows[0]; for (local i = 1; i < rows.len(); i++) { local rec = {}; foreach (j, h in hdr) rec[h] <- rows[i][j]; print(rec.name + " is " + rec.age.tointeger() * 12 + " months in " + capitalize(rec.city) + "\n"); }
print("wrap: "); local line = ""; foreach (w in split(text, " ")) { if (line.len() + w.len() + 1 > 30) { print(line + "\n      "); line = w; } else line = line.len() ? line + " " + w : w; } print(line + "\n");
