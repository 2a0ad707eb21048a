local seed = 7; function rnd(n) { seed = (seed * 1103515245 + 12345) & 0x7fffffff; return seed % n; }
foreach (size in [5, 17, 64, 200, 1000]) {
  local a = []; for (local i = 0; i < size; i++) a.push({ k = rnd(5), id = i });
  local b = clone a; b.sort(@(x, y) x.k <=> y.k);
  local h = 0; foreach (i, v in b) h = (h * 31 + v.id * 7 + v.k) & 0xfffffff; print(size + " cmp " + h + " first " + b[0].id + " last " + b.top().id + "\n");
  local c = []; foreach (v in a) c.push(v.k * 10000 + v.id % 3); c.sort(); h = 0; foreach (v in c) h = (h * 31 + v) & 0xfffffff; print(size + " plain " + h + "\n");
  local d = []; foreach (v in a) d.push(v.k + 0.5 * (v.id % 2)); d.sort(@(x, y) y <=> x); h = 0; foreach (v in d) h = (h * 31 + (v * 2).tointeger()) & 0xfffffff; print(size + " desc " + h + "\n");
  local e = clone a; e.sort(@(x, y) x.k > y.k ? 1 : x.k < y.k ? -1 : 0); h = 0; foreach (v in e) h = (h * 17 + v.id) & 0xfffffff; print(size + " ternary " + h + "\n");
  local strs = a.map(@(v) "s" + v.k); strs.sort(); print(size + " strs " + strs[0] + strs.top() + "\n");
}
