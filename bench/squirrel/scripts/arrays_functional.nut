// Arrays: map, filter, reduce, apply.
local a = [];
for (local i = 0; i < 50000; i++) a.push(i);
local total = 0;
for (local r = 0; r < 30; r++) {
    local m = a.map(@(x) x * 3);
    local f = m.filter(@(i, x) (x & 1) == 0);
    total += f.reduce(@(acc, x) acc + x) & 0xFFFFF;
    local c = clone a;
    c.apply(@(x) x + r);
    total += c[100];
}
print(total + "\n");
