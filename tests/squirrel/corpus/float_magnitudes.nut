// float printing across magnitudes and precisions
local x = 1.0; for (local i = 0; i < 40; i++) x /= 10;
local line = "";
for (local k = -40; k <= 38; k++) { line += x + " " + (x * 1.5) + " " + (x / 3) + " " + (-x * 7.77) + " | "; if ((k + 40) % 4 == 3) { print(line + "\n"); line = ""; } x *= 10; }
print(line + "\n");
local vals = [0.1, 0.2, 0.3, 0.7, 1.1, 2.675, 1e-7, 123456.789, 999999.5, 9999995.0, 0.000099999, 0.0001, 16777215.0, 8388607.5, 3.14159274, 2.7182818, 1.4142135, 100.0 / 3, 2.0 / 3, 1.0 / 7];
foreach (v in vals) print(v + " " + (v * 1000000) + " " + (v / 1000000) + " " + v.tointeger() + " " + (v + 0.5).tointeger() + "\n");
local f = 1.0; for (local i = 0; i < 24; i++) { f = f * 2 + 1; } print(f + " " + f.tointeger() + "\n");
local g = 0.5; for (local i = 0; i < 30; i++) g /= 2; print(g + " " + (g * 1e9) + "\n");
