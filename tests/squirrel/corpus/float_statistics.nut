// histogram and statistics over generated data
local seed = 99; function rnd() { seed = (seed * 69069 + 1) & 0xffffffff; return (seed >>> 8) % 1000; }
local data = []; for (local i = 0; i < 500; i++) data.push(rnd() / 10.0);
local sum = 0.0, mn = data[0], mx = data[0]; foreach (v in data) { sum += v; if (v < mn) mn = v; if (v > mx) mx = v; }
local mean = sum / data.len(); local vs = 0.0; foreach (v in data) vs += (v - mean) * (v - mean); local variance = vs / data.len();
local sorted = clone data; sorted.sort(); local median = (sorted[249] + sorted[250]) / 2;
print("n=" + data.len() + " min=" + mn + " max=" + mx + " mean=" + mean + " var=" + variance + " median=" + median + "\n");
local bins = array(10, 0); foreach (v in data) { local b = (v / 10).tointeger(); if (b > 9) b = 9; bins[b]++; }
foreach (i, c in bins) { local bar = ""; for (local k = 0; k < c / 5; k++) bar += "#"; print((i * 10) + "-" + (i * 10 + 9) + " " + c + " " + bar + "\n"); }
local q = [0.25, 0.5, 0.75, 0.9, 0.99]; foreach (p in q) print(p + ":" + sorted[(p * (sorted.len() - 1)).tointeger()] + " "); print("\n");
