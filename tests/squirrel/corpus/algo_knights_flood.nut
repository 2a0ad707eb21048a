// knight's tour (Warnsdorff) and flood fill on a grid
local N = 6, board = array(N * N, 0), moves = [[2, 1], [1, 2], [-1, 2], [-2, 1], [-2, -1], [-1, -2], [1, -2], [2, -1]];
function valid(x, y) { return x >= 0 && y >= 0 && x < N && y < N && board[y * N + x] == 0; }
function degree(x, y) { local d = 0; foreach (m in moves) if (valid(x + m[0], y + m[1])) d++; return d; }
local x = 0, y = 0; board[0] = 1;
for (local step = 2; step <= N * N; step++) { local best = null, bd = 9; foreach (m in moves) { local nx = x + m[0], ny = y + m[1]; if (valid(nx, ny)) { local d = degree(nx, ny); if (d < bd) { bd = d; best = [nx, ny]; } } } if (!best) { print("stuck at " + step + "\n"); break; } x = best[0]; y = best[1]; board[y * N + x] = step; }
for (local r = 0; r < N; r++) { local s = ""; for (local c = 0; c < N; c++) { local v = board[r * N + c]; s += (v < 10 ? " " : "") + v + " "; } print(s + "\n"); }
local grid = ["#########", "#..#....#", "#..#.##.#", "#....#..#", "######..#", "#.......#", "#########"];
local cells = grid.map(@(r) r.len()); local g = []; foreach (r in grid) { local row = []; foreach (c in r) row.push(c.tochar()); g.push(row); }
function fill(g, r, c, ch) { local st = [[r, c]], n = 0; while (st.len()) { local p = st.pop(); local rr = p[0], cc = p[1]; if (g[rr][cc] != ".") continue; g[rr][cc] = ch; n++; st.push([rr + 1, cc]); st.push([rr - 1, cc]); st.push([rr, cc + 1]); st.push([rr, cc - 1]); } return n; }
print("filled " + fill(g, 1, 1, "o") + "\n"); foreach (row in g) print(row.reduce(@(a, b) a + b) + "\n");
