// String building by repeated concatenation, small and large.
local s = "";
for (local i = 0; i < 30000; i++) s += (i % 10).tostring();
local parts = 0;
for (local i = 0; i < 200000; i++) {
    local piece = "id" + i + ":" + (i & 0xFF);
    parts += piece.len();
}
local line = "";
for (local r = 0; r < 200; r++) {
    line = "";
    for (local i = 0; i < 100; i++) line += "x" + i + ",";
}
print(s.len() + " " + parts + " " + line.len() + "\n");
