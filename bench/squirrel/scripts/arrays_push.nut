// Arrays: push, pop, indexing, growth and foreach.
local sum = 0;
for (local r = 0; r < 5; r++) {
    local a = [];
    for (local i = 0; i < 200000; i++) a.push(i * 7 % 1000);
    foreach (v in a) sum += v;
    for (local i = 0; i < a.len(); i++) a[i] = a[i] + 1;
    while (a.len() > 100000) sum += a.pop();
    local b = array(1000, 0);
    for (local i = 0; i < 1000; i++) b.append(i);
    sum += b.len() + a.top();
    sum = sum & 0xFFFFFFF;
}
print(sum + "\n");
