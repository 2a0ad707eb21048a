local ints = [0, 1, -1, 2147483647, -2147483648, 0x7fffffff, 0x80000000, 0xffffffff, 0x12345678, 255, -256, 1000000007];
foreach (v in ints) print(v + ": " + (v << 1) + " " + (v >> 1) + " " + (v >>> 1) + " " + (v << 31) + " " + (v >> 31) + " " + (v >>> 28) + " " + (~v) + " " + (-v) + " " + (v & 0xff) + " " + (v | 1) + " " + (v ^ -1) + "\n");
foreach (c in [-1, 0, 1, 31, 32, 33, 63, 64, -31, -32, 100]) print(c + ": " + (1 << c) + " " + (-8 >> c) + " " + (-8 >>> c) + "\n");
print((7 / 2) + " " + (-7 / 2) + " " + (7 / -2) + " " + (-7 / -2) + " " + (7 % 3) + " " + (-7 % 3) + " " + (7 % -3) + " " + (-7 % -3) + "\n");
local h = 5381; foreach (c in "hello world, this is a hash test") h = ((h << 5) + h) + c; print("djb2 " + h + " " + (h >>> 0) + " " + (h & 0x7fffffff) + "\n");
local fnv = 0x811c9dc5; foreach (c in "fnv test") { fnv = fnv ^ (c & 0xff); fnv = fnv * 16777619; } print("fnv " + fnv + "\n");
local crc_table = []; for (local i = 0; i < 256; i++) { local c = i; for (local k = 0; k < 8; k++) c = (c & 1) ? (0xEDB88320 ^ (c >>> 1)) : (c >>> 1); crc_table.push(c); }
local crc = 0xffffffff; foreach (c in "123456789") crc = crc_table[(crc ^ c) & 0xff] ^ (crc >>> 8); print("crc " + (crc ^ 0xffffffff) + "\n");
print((0x7fffffff + 1) + " " + (-0x7fffffff - 2) + " " + (0x10000 * 0x10000) + " " + (0x10000 * 0x8000) + "\n");
print((1 <=> 1) + " " + (1.5 <=> 1) + " " + (1 <=> 1.5) + "\n");
local x = 10; x %= 4; print(x + "\n");
print(0x7FFFFFFF.tostring() + " " + (-0).tostring() + " " + 017 + " " + 0x1F + " " + 'a' + " " + '\n' + "\n");
print(12.tofloat() + "\n");
