// String slicing, searching and conversions.
local s = "";
for (local i = 0; i < 2000; i++) s += "abcdefghij"[i % 10].tochar();
local count = 0;
for (local i = 0; i < 200000; i++) count += s.slice(i % 1000, i % 1000 + 8).len();
for (local i = 0; i < 100000; i++) {
    if (s.find("j", i % 1500) != null) count++;
    if (s.find("xyz") == null) count++;
}
for (local i = 0; i < 100000; i++) {
    local t = i.tostring();
    count += t.tointeger() + t.len();
    count += (i * 0.5).tointeger();
    count += ("" + i).tofloat().tointeger() & 1;
}
for (local i = 0; i < 50000; i++) {
    local u = s.slice(0, 16).toupper();
    count += u[3] + u.tolower()[4];
}
print(count + "\n");
