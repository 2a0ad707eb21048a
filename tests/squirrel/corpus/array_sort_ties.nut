local people = [];
local names = ["ann", "bob", "cid", "dan", "eve", "fay", "gus", "hal", "ivy", "jon", "kim", "lee", "max", "ned", "oli", "pat"];
foreach (i, n in names) people.push({ name = n, age = 20 + (i * 7) % 5 });
people.sort(@(a, b) a.age <=> b.age);
foreach (p in people) print(p.name + p.age + " "); print("\n");
local nums = []; for (local i = 0; i < 50; i++) nums.push((i * 37) % 11);
local idx = []; foreach (i, v in nums) idx.push([v, i]);
idx.sort(@(a, b) a[0] <=> b[0]); foreach (p in idx) print(p[1] + " "); print("\n");
local mixed = [3, 1.5, -2, 0, 2.5, -0.5, 10]; mixed.sort(); foreach (v in mixed) print(v + " "); print("\n");
local ss = ["b", "a", "c", "a", "b"]; ss.sort(@(a, b) a == b ? 0 : (a < b ? -1 : 1)); foreach (v in ss) print(v); print("\n");
local big = []; for (local i = 0; i < 200; i++) big.push((i * 7919) % 101); big.sort(); local ok = true; for (local i = 1; i < big.len(); i++) if (big[i - 1] > big[i]) ok = false; print(ok + " " + big[0] + " " + big[199] + "\n");
local rv = []; for (local i = 0; i < 20; i++) rv.push(i % 4); rv.sort(@(a, b) b <=> a); foreach (v in rv) print(v); print("\n");
local recs = []; for (local i = 0; i < 30; i++) recs.push({ k = i % 3, id = i }); recs.sort(@(a, b) a.k - b.k); foreach (r in recs) print(r.id + ","); print("\n");
local bools = [true, false, true]; try { bools.sort(); foreach (b in bools) print(b + " "); } catch (e) { print(e); } print("\n");
local strs = ["10", "9", "100", "1"]; strs.sort(); foreach (s in strs) print(s + " "); print("\n");
local bad = [1, "a", 2]; try { bad.sort(); } catch (e) { print(e + "\n"); }
