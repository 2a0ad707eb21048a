// The loader checks every operand of every instruction by its kind, the
// ones it once let through included: an array literal's capacity outside
// 0 .. the code's length is refused when the file is loaded, not when the
// code runs into it; the file as written still loads and runs.
local path = "operands.cnut";
writeclosuretofile(path, compilestring("local a = [7, 8]; return a.len() + a[1];", "c"));
local src = file(path, "rb");
local bytes = [];
while (!src.eos()) bytes.push(src.readn('c'));
src.close();
function load(data) {
    local out = file(path, "wb");
    foreach (b in data) out.writen(b, 'c');
    out.close();
    local f;
    try { f = loadfile(path); } catch (e) { return "refused"; }
    try { return f(); } catch (e) { return "loaded, then: " + e; }
}
// NEWARRAY: op 45, then a, c, d, then the capacity 2 as 32 bits, low byte first
local at = -1;
for (local i = 0; i + 8 <= bytes.len() && at < 0; i++)
    if (bytes[i] == 45 && bytes[i + 2] == 0 && bytes[i + 3] == 0 && bytes[i + 4] == 2 && bytes[i + 5] == 0 &&
        bytes[i + 6] == 0 && bytes[i + 7] == 0)
        at = i + 4;
print((at >= 0) + " " + load(bytes) + "\n");
foreach (capacity in [[0xFF, 0xFF, 0xFF, 0xFF], [0xFF, 0xFF, 0xFF, 0x7F], [0x00, 0x01, 0x00, 0x00]]) {
    local copy = clone bytes;
    for (local k = 0; k < 4; k++) copy[at + k] = capacity[k];
    print(load(copy) + "\n");
}
// expect: true 10
// expect: refused
// expect: refused
// expect: refused
