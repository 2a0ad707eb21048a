local W = 20, H = 10;
local grid = []; for (local y = 0; y < H; y++) grid.push(array(W, false));
foreach (p in [[1, 0], [2, 1], [0, 2], [1, 2], [2, 2], [10, 5], [11, 5], [12, 5]]) grid[p[1]][p[0]] = true;
function step(g) { local n = []; for (local y = 0; y < H; y++) { local row = array(W, false); for (local x = 0; x < W; x++) { local c = 0; for (local dy = -1; dy <= 1; dy++) for (local dx = -1; dx <= 1; dx++) { if (dx == 0 && dy == 0) continue; if (g[(y + dy + H) % H][(x + dx + W) % W]) c++; } row[x] = g[y][x] ? (c == 2 || c == 3) : c == 3; } n.push(row); } return n; }
function show(g) { foreach (row in g) { local s = ""; foreach (c in row) s += c ? "#" : "."; print(s + "\n"); } print("\n"); }
show(grid); for (local i = 0; i < 4; i++) grid = step(grid); show(grid);
local alive = 0; foreach (row in grid) foreach (c in row) if (c) alive++; print("alive " + alive + "\n");
