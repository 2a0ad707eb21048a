local cases = [
 "local r = 0; for (; r < 3;) r++; return r;", "local r = 0; for (local i = 0; ; i++) { if (i > 4) break; r += i; } return r;", "local i = 0; for (i = 5; i < 7; i++); return i;",
 "local r = 0; for (local i = 0, j = 10; i < j; i += 2, j -= 2) r++; return r;", "local s = \"\"; foreach (i, c in \"abc\") s += i; return s;", "local s = 0; foreach (v in [1, 2, 3]) { if (v == 2) continue; s += v; } return s;",
 "local k = null; foreach (k, v in { a = 1 }) {} return k;", "local v = 9; foreach (v in [1]) {} return v;", "local n = 0; foreach (x in [[1, 2], [3]]) foreach (y in x) n++; return n;",
 "local r = 0; do r++; while (r < 5); return r;", "local r = 0; do { r++; if (r == 2) break; } while (true); return r;", "local r = 0; while (r < 10) { r++; if (r % 2) continue; if (r > 6) break; } return r;",
 "local r = 0; for (local i = 0; i < 3; i++) for (local j = 0; j < 3; j++) { if (j == 1) break; r++; } return r;",
 "local a = [1, 2, 3]; foreach (i, v in a) a[i] = v * 2; return a[2];", "local t = { x = 1 }; foreach (k, v in t) t[k] = v + 1; return t.x;",
 "local r = 0; foreach (i, v in array(3)) r += i; return r;", "local g = (function() { yield 1; yield 2; })(); local s = 0; foreach (i, v in g) s += i * 10 + v; return s;",
 "local s = 0; for (local i = 10; i > 0; i -= 3) s += i; return s;", "local s = 0; for (local f = 0.0; f < 1.0; f += 0.25) s++; return s;",
 "local i = 0; while (i++ < 5); return i;", "local i = 10; do ; while (--i > 0); return i;",
 "foreach (x in 5) {} return 1;", "foreach (x in null) {} return 2;", "foreach (x in true) {} return 3;", "foreach (x in 1.5) {} return 4;", "foreach (x in print) {} return 5;",
];
foreach (i, src in cases) {
  local r; try { local f = compilestring(src); try { local v = f(); r = "ran " + typeof v + " " + (typeof v == "integer" || typeof v == "string" || typeof v == "bool" || typeof v == "float" ? v : ""); } catch (e2) { r = "RUNERR " + e2; } } catch (e) { r = "ERR " + e; }
  print(i + " " + r + "\n");
}
