// binary/hex dump of a generated file and byte-level statistics through the io library
local f = file("data.bin", "wb+");
for (local i = 0; i < 300; i++) f.writen((i * i + 7 * i) & 0xff, 'b');
f.writen(0x12345678, 'i'); f.writen(-2, 's'); f.writen(3.5, 'f');
print("size " + f.len() + "\n");
f.seek(0);
local counts = array(256, 0), total = 0, row = "", off = 0;
while (f.tell() < 300) { local b = f.readn('b'); counts[b]++; total += b; if (off < 32) { row += (b < 16 ? "0" : "") + "0123456789abcdef"[b >> 4].tochar() + "0123456789abcdef"[b & 15].tochar() + " "; if (off % 16 == 15) { print(row + "\n"); row = ""; } } off++; }
print(f.readn('i') + " " + f.readn('s') + " " + f.readn('f') + " eos " + f.eos() + "\n");
local distinct = 0, maxc = 0, maxb = 0; foreach (b, c in counts) { if (c) distinct++; if (c > maxc) { maxc = c; maxb = b; } } print("distinct " + distinct + " most " + maxb + "x" + maxc + " sum " + total + "\n");
f.seek(-6, 'e'); print(f.readn('s') + " " + f.tell() + "\n"); f.close();
