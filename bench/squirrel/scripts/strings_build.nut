// Text work in bulk: long strings grown by tens of thousands of small
// appends, hundreds of thousands of short strings made from numbers and kept
// in an array, slice/find/tointeger over them, and single characters read
// in a loop.
local log = "";
for (local i = 0; i < 40000; i++) log += "e" + (i % 97) + ";";
local csv = "";
for (local i = 0; i < 30000; i++) csv += ((i * 31) & 0xFF) + ",";
local names = [];
for (local i = 0; i < 300000; i++) names.push("n" + i);
local values = [];
for (local i = 0; i < 200000; i++) values.push((i * 7).tostring());
local total = 0, found = 0;
foreach (i, s in names) {
    total += s.slice(1).tointeger();
    if (s.find("7") != null) found++;
}
foreach (v in values) total += v.tointeger() & 0xFF;
local digits = 0;
for (local i = 0; i < log.len(); i++) {
    local c = log[i];
    if (c >= '0' && c <= '9') digits++;
}
for (local at = csv.find(","); at != null && at + 1 < csv.len(); at = csv.find(",", at + 1)) total += at;
print(log.len() + " " + csv.len() + " " + names.len() + " " + total + " " + found + " " + digits + "\n");
