// graph algorithms: dijkstra with simple priority selection, union-find, MST
local edges = [[0, 1, 4], [0, 7, 8], [1, 2, 8], [1, 7, 11], [2, 3, 7], [2, 8, 2], [2, 5, 4], [3, 4, 9], [3, 5, 14], [4, 5, 10], [5, 6, 2], [6, 7, 1], [6, 8, 6], [7, 8, 7]];
local N = 9; local adj = []; for (local i = 0; i < N; i++) adj.push([]); foreach (e in edges) { adj[e[0]].push([e[1], e[2]]); adj[e[1]].push([e[0], e[2]]); }
local INF = 0x7fffffff; local dist = array(N, INF), done = array(N, false), prev = array(N, -1); dist[0] = 0;
for (local k = 0; k < N; k++) { local u = -1; for (local i = 0; i < N; i++) if (!done[i] && (u == -1 || dist[i] < dist[u])) u = i; done[u] = true; foreach (p in adj[u]) if (dist[u] + p[1] < dist[p[0]]) { dist[p[0]] = dist[u] + p[1]; prev[p[0]] = u; } }
local s = ""; foreach (d in dist) s += d + " "; print(s + "\n");
local path = [], v = 4; while (v != -1) { path.insert(0, v); v = prev[v]; } s = ""; foreach (p in path) s += p + ">"; print(s + "\n");
local parent = array(N, 0); foreach (i, _ in parent) parent[i] = i;
function find(x) { while (parent[x] != x) { parent[x] = parent[parent[x]]; x = parent[x]; } return x; }
local sorted = clone edges; sorted.sort(@(a, b) a[2] <=> b[2]); local mst = 0, used = [];
foreach (e in sorted) { local a = find(e[0]), b = find(e[1]); if (a != b) { parent[a] = b; mst += e[2]; used.push(e[0] + "-" + e[1]); } }
print(mst + " " + used.len() + "\n"); s = ""; foreach (u in used) s += u + " "; print(s + "\n");
local comps = {}; for (local i = 0; i < N; i++) comps[find(i)] <- true; print(comps.len() + "\n");
