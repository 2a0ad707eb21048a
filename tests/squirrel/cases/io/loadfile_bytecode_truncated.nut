// A truncated bytecode file is an error, not a crash.
local path = "sqcase_io_trunc.cnut";
writeclosuretofile(path, function() { return 1; });
local f = file(path, "rb");
local n = f.len();
local bytes = [];
for (local i = 0; i < n / 2; i++) bytes.push(f.readn('b'));
f.close();
f = file(path, "wb");
foreach (b in bytes) f.writen(b, 'b');
f.close();
local ok = "loaded";
try { loadfile(path); } catch (e) { ok = "error"; }
print(ok + "\n");
// expect: error
