function f1() { for (local i = 0; i < 5; i++) { try { if (i == 2) continue; if (i == 4) break; print("i" + i + " "); } catch (e) {} } print("\n"); return "f1"; }
print(f1() + "\n");
function f2() { try { return "from try"; } catch (e) { return "catch"; } return "after"; }
print(f2() + "\n");
function f3() { local r = []; foreach (v in [1, 2, 3]) { try { try { if (v == 2) throw "two"; r.push(v); } catch (e) { r.push("c:" + e); if (v == 2) continue; } } catch (e2) { r.push("outer"); } r.push("end" + v); } return r; }
foreach (v in f3()) print(v + " "); print("\n");
function f4(n) { while (true) { try { if (n-- <= 0) throw "done"; } catch (e) { return e + n; } } }
print(f4(3) + "\n");
function f5() { local log = ""; for (local i = 0; i < 3; i++) { try { for (local j = 0; j < 3; j++) { if (j == 1) break; try { log += i + "" + j; if (i == 1) throw "x"; } catch (e) { log += "!"; } } } catch (e) { log += "?"; } } return log; }
print(f5() + "\n");
function f6() { try { throw "a"; } catch (e) { try { throw e + "b"; } catch (e2) { return e2 + "c"; } } }
print(f6() + "\n");
local nest = 0; function rec(n) { try { if (n == 0) throw "bottom"; return rec(n - 1); } catch (e) { nest++; throw e + n; } }
try { rec(5); } catch (e) { print(e + " " + nest + "\n"); }
function f7() { local i = 0; do { try { i++; if (i < 3) continue; } catch (e) {} } while (i < 5); return i; } print(f7() + "\n");
function f8() { local s = 0; foreach (x in [1, 2, 3, 4]) { switch (x) { case 2: try { throw "sw"; } catch (e) { s += 100; } break; case 3: continue; default: s += x; } s += 1000; } return s; } print(f8() + "\n");
function thrower() { throw "from native cb"; }
try { [3, 1, 2].sort(@(a, b) thrower()); } catch (e) { print("sort: " + e + "\n"); }
try { [1, 2].map(@(x) x.nope); } catch (e) { print("map: " + e + "\n"); }
try { [1, 2].filter(@(i, x) null.y); } catch (e) { print("filter: " + e + "\n"); }
try { [1, 2].reduce(@(a, b) a + "s" - 1); } catch (e) { print("reduce: " + e + "\n"); }
try { [1].apply(function(x) { throw { code = 7 }; }); } catch (e) { print("apply: " + e.code + "\n"); }
