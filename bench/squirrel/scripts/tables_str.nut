// Tables with string keys: insert, lookup, `in`, update, foreach, delete.
local keys = [];
for (local i = 0; i < 20000; i++) keys.push("key" + i);
local sum = 0;
for (local r = 0; r < 5; r++) {
    local t = {};
    foreach (i, k in keys) t[k] <- i;
    foreach (k in keys) sum += t[k];
    foreach (k in keys) if (k in t) sum++;
    foreach (i, k in keys) t[k] = i * 2;
    foreach (k, v in t) sum += v;
    for (local i = 0; i < keys.len(); i += 2) delete t[keys[i]];
    foreach (k, v in t) sum += v;
    sum = sum & 0xFFFFFFF;
}
// tables as records: small ones, many fields read by name
local recs = [];
for (local i = 0; i < 20000; i++) recs.push({ id = i, name = "r" + i, size = i * 3, flags = i & 7 });
foreach (r in recs) sum += r.id + r.size + r.flags + r.name.len();
print(sum + "\n");
