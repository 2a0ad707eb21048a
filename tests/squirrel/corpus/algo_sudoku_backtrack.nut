// sudoku solver with backtracking and constraint sets
local puzzle = "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
local g = []; foreach (c in puzzle) g.push(c - '0');
function ok(g, p, v) { local r = p / 9, c = p % 9; for (local i = 0; i < 9; i++) { if (g[r * 9 + i] == v || g[i * 9 + c] == v) return false; } local br = r / 3 * 3, bc = c / 3 * 3; for (local i = 0; i < 3; i++) for (local j = 0; j < 3; j++) if (g[(br + i) * 9 + bc + j] == v) return false; return true; }
local tries = 0;
function solve(g) { local p = g.find(0); if (p == null) return true; for (local v = 1; v <= 9; v++) { tries++; if (ok(g, p, v)) { g[p] = v; if (solve(g)) return true; g[p] = 0; } } return false; }
print(solve(g) + " tries " + tries + "\n");
for (local r = 0; r < 9; r++) { local s = ""; for (local c = 0; c < 9; c++) s += g[r * 9 + c] + (c % 3 == 2 && c < 8 ? "|" : ""); print(s + "\n"); if (r % 3 == 2 && r < 8) print("---+---+---\n"); }
