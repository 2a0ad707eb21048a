// String building, slicing and searching.
local s = "";
for (local i = 0; i < 20000; i++) s += (i % 10).tostring();
local count = 0;
for (local i = 0; i < 200000; i++) {
    local piece = "id" + i;
    if (piece.len() > 5) count++;
    if (piece.find("9") != null) count++;
}
for (local i = 0; i < 100000; i++) count += s.slice(i % 1000, i % 1000 + 8).len();
return count + s.len();
