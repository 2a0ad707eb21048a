function matmul(a, b) { local n = a.len(), m = b[0].len(), p = b.len(); local r = []; for (local i = 0; i < n; i++) { local row = array(m, 0); for (local j = 0; j < m; j++) { local s = 0; for (local k = 0; k < p; k++) s += a[i][k] * b[k][j]; row[j] = s; } r.push(row); } return r; }
function matpow(a, e) { local n = a.len(); local r = []; for (local i = 0; i < n; i++) { local row = array(n, 0); row[i] = 1; r.push(row); } while (e > 0) { if (e & 1) r = matmul(r, a); a = matmul(a, a); e = e >> 1; } return r; }
function show(m) { foreach (row in m) { local s = ""; foreach (v in row) s += v + "\t"; print(s + "\n"); } }
show(matpow([[1, 1], [1, 0]], 30)); show(matpow([[1, 1], [1, 0]], 50));
local det3 = function(m) { return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]); };
print(det3([[6, 1, 1], [4, -2, 5], [2, 8, 7]]) + "\n");
local id = matmul([[1, 2], [3, 4]], [[-2, 1], [1.5, -0.5]]); show(id);
local rot = [[0, -1], [1, 0]]; local p = [[3], [4]]; for (local i = 0; i < 4; i++) { p = matmul(rot, p); print(p[0][0] + "," + p[1][0] + " "); } print("\n");
local magic = [[2, 7, 6], [9, 5, 1], [4, 3, 8]]; local sums = []; foreach (r in magic) sums.push(r.reduce(@(a, b) a + b)); for (local c = 0; c < 3; c++) { local s = 0; foreach (r in magic) s += r[c]; sums.push(s); } sums.push(magic[0][0] + magic[1][1] + magic[2][2]); print(sums.filter(@(i, v) v == 15).len() + "\n");
local pascal = [[1]]; for (local i = 1; i < 12; i++) { local prev = pascal.top(), row = [1]; for (local j = 1; j < i; j++) row.push(prev[j - 1] + prev[j]); row.push(1); pascal.push(row); } foreach (r in pascal.slice(-3)) { local s = ""; foreach (v in r) s += v + " "; print(s + "\n"); }
local spiral = []; local n = 5; for (local i = 0; i < n; i++) spiral.push(array(n, 0)); local x = 0, y = 0, dx = 1, dy = 0; for (local k = 1; k <= n * n; k++) { spiral[y][x] = k; local nx = x + dx, ny = y + dy; if (nx < 0 || nx >= n || ny < 0 || ny >= n || spiral[ny][nx] != 0) { local t = dx; dx = -dy; dy = t; nx = x + dx; ny = y + dy; } x = nx; y = ny; } show(spiral);
