enum Color { Red, Green = 10, Blue, Alpha = "a", F = 1.5 }
const LIMIT = 100; const NAME = "nm"; const NEG = -5; const FL = 2.5;
print(Color.Red + " " + Color.Green + " " + Color.Blue + " " + Color.Alpha + " " + Color.F + "\n");
print(LIMIT + NEG + " " + NAME + " " + FL * 2 + "\n");
function classify(c) { switch (c) { case Color.Red: return "red"; case Color.Green: case Color.Blue: return "green-or-blue"; default: return "other"; } }
foreach (c in [0, 10, 11, 12, "a"]) print(classify(c) + " "); print("\n");
function fall(n) { local s = ""; switch (n) { case 1: s += "one "; case 2: s += "two "; break; case 3: s += "three "; case 4: s += "four "; default: s += "dflt "; } return s; }
for (local i = 0; i <= 5; i++) print(i + ":" + fall(i) + "|"); print("\n");
function sw(x) { switch (x) { case "a": return 1; case 1.0: return 2; case null: return 3; case true: return 4; } return 0; }
print(sw("a") + " " + sw(1) + " " + sw(1.0) + " " + sw(null) + " " + sw(true) + " " + sw(false) + "\n");
local ct = getconsttable(); print(ct.LIMIT + " " + typeof ct.Color + " " + ct.Color.Blue + "\n");
local loops = 0; for (local i = 0; i < 10; i++) { switch (i % 3) { case 0: continue; case 1: loops += 10; break; default: loops += 1; } loops += 100; } print(loops + "\n");
local k = 0; do { k++; if (k == 3) continue; if (k > 5) break; } while (k < 100); print(k + "\n");
local w = 0; while (true) { if (++w >= 7) break; } print(w + "\n");
local sum = 0; foreach (i, row in [[1, 2], [3, 4]]) foreach (j, v in row) { if (v == 3) continue; sum += v * (i + 1); } print(sum + "\n");
enum E2 { A = -1, B, C = 0x10, D }
print(E2.A + " " + E2.B + " " + E2.C + " " + E2.D + "\n");
