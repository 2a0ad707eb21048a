// A damaged compiled script is refused (or loads into something harmless)
// instead of crashing the loader: every byte is flipped in turn and the file
// truncated at every length.
local path = "corrupt.cnut";
local f = compilestring("local t = {a = 1}; function g(x, y = 2) { return x + y + t.a; } return g(1);", "c");
writeclosuretofile(path, f);
local src = file(path, "rb");
local bytes = [];
while (!src.eos()) bytes.push(src.readn('c'));
src.close();
local refused = 0, loaded = 0;
function tryLoad(data) {
    local out = file(path, "wb");
    foreach (b in data) out.writen(b, 'c');
    out.close();
    try { loadfile(path); loaded++; } catch (e) { refused++; }
}
for (local i = 0; i < bytes.len(); i++) {
    local copy = clone bytes;
    copy[i] = copy[i] ^ 0x5A;
    tryLoad(copy);
}
for (local n = 0; n < bytes.len(); n += 3) tryLoad(bytes.slice(0, n));
tryLoad(bytes);
print((refused > 0) + " " + (loaded > 0) + "\n");
print(loadfile(path)() + "\n");
// expect: true true
// expect: 4
