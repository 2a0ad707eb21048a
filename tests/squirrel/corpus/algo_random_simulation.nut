// queue simulation with a linear congruential generator
local seed = 42;
function rand(n) { seed = (seed * 214013 + 2531011) & 0x7fffffff; return (seed >> 16) % n; }
local queue = [], served = 0, waitTotal = 0, maxLen = 0;
for (local t = 0; t < 500; t++) {
  if (rand(10) < 4) queue.push(t);
  if (queue.len() && rand(10) < 5) { waitTotal += t - queue.remove(0); served++; }
  if (queue.len() > maxLen) maxLen = queue.len();
}
print("served " + served + " left " + queue.len() + " max " + maxLen + " avg wait " + (waitTotal.tofloat() / served) + "\n");
local hist = array(10, 0); for (local i = 0; i < 1000; i++) hist[rand(10)]++; local s = ""; foreach (h in hist) s += h + " "; print(s + "\n");
local shuffled = []; for (local i = 0; i < 20; i++) shuffled.push(i); for (local i = shuffled.len() - 1; i > 0; i--) { local j = rand(i + 1); local tmp = shuffled[i]; shuffled[i] = shuffled[j]; shuffled[j] = tmp; } s = ""; foreach (v in shuffled) s += v + ","; print(s + "\n");
local walk = 0, minW = 0, maxW = 0; for (local i = 0; i < 10000; i++) { walk += rand(2) ? 1 : -1; if (walk < minW) minW = walk; if (walk > maxW) maxW = walk; } print(walk + " " + minW + " " + maxW + "\n");
local inside = 0; for (local i = 0; i < 5000; i++) { local x = rand(10000) / 10000.0, y = rand(10000) / 10000.0; if (x * x + y * y <= 1.0) inside++; } print("pi ~ " + (4.0 * inside / 5000) + "\n");
