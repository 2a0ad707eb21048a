// Tables with integer keys: insert, lookup, `in`, update, foreach, delete.
local t = {};
local n = 100000;
for (local i = 0; i < n; i++) t[i * 7] <- i;
local sum = 0;
for (local r = 0; r < 4; r++)
    for (local i = 0; i < n; i++) sum += t[i * 7];
for (local i = 0; i < n * 2; i++) if (i in t) sum++;
for (local i = 0; i < n; i += 2) t[i * 7] = -i;
foreach (k, v in t) sum += k ^ v;
for (local i = 0; i < n; i += 3) delete t[i * 7];
foreach (k, v in t) sum += v;
print(sum + " " + t.len() + "\n");
