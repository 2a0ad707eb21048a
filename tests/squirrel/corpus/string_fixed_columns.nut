// string builder and formatting helpers without format()
function fixed(x, d) { local neg = x < 0; if (neg) x = -x; local m = 1; for (local i = 0; i < d; i++) m *= 10; local v = (x * m + 0.5).tointeger(); local ip = v / m, fp = v % m; local fs = "" + fp; while (fs.len() < d) fs = "0" + fs; return (neg ? "-" : "") + ip + (d ? "." + fs : ""); }
function lpad(s, n, c = " ") { s = "" + s; while (s.len() < n) s = c + s; return s; }
function rpad(s, n, c = " ") { s = "" + s; while (s.len() < n) s += c; return s; }
function hexpad(v, n) { local h = "0123456789ABCDEF", s = ""; for (local i = n - 1; i >= 0; i--) s += h[(v >> (i * 4)) & 15].tochar(); return s; }
local rows = [["Item", "Qty", "Price"], ["apple", 3, 0.5], ["watermelon", 1, 3.25], ["fig", 12, 0.125]];
foreach (r in rows) print(rpad(r[0], 12) + lpad(r[1], 5) + lpad(typeof r[2] == "string" ? r[2] : fixed(r[2], 2), 8) + "\n");
foreach (v in [0, 1, 0.005, 2.675, -1.5, 123.456, 1e6 / 7]) print(fixed(v, 2) + " " + fixed(v, 0) + " " + fixed(v, 4) + "\n");
foreach (a in [0x10000000, 0x10000400, -1, 0x1F, 0x80000000]) print(hexpad(a, 8) + " "); print("\n");
local dump = ""; local bytes = [0x80, 0x37, 0x12, 0x40, 0x00, 0x00, 0x00, 0x0F, 0x80, 0x00, 0x04, 0x00, 0x00, 0x00, 0x14, 0x44];
foreach (i, b in bytes) { if (i % 8 == 0) dump += (i ? "\n" : "") + hexpad(i, 4) + ":"; dump += " " + hexpad(b, 2); } print(dump + "\n");
local swapped = []; for (local i = 0; i < bytes.len(); i += 2) { swapped.push(bytes[i + 1]); swapped.push(bytes[i]); } local s = ""; foreach (b in swapped.slice(0, 4)) s += hexpad(b, 2); print(s + "\n");
local word = (bytes[0] << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3]; print(word + " " + hexpad(word, 8) + " " + (word >>> 24) + " " + (word >> 24) + "\n");
