// mapper-shaped: dump ranges, checksums, header parse with stub natives
local rom = []; for (local i = 0; i < 4096; i++) rom.push((i * 31 + (i >> 3)) & 0xff);
function cpu_read(addr, len) { local off = (addr - 0x10000000) & 0xfff; local out = []; for (local i = 0; i < len; i++) out.push(rom[(off + i) & 0xfff]); return out; }
function be32(b, o) { return (b[o] << 24) | (b[o + 1] << 16) | (b[o + 2] << 8) | b[o + 3]; }
function crc32(data) { local c = 0xffffffff; foreach (b in data) { c = c ^ b; for (local k = 0; k < 8; k++) c = (c >>> 1) ^ (0xEDB88320 & -(c & 1)); } return c ^ 0xffffffff; }
function cpu_dump(d, size, size2) { local total = 0, sum = 0; for (local addr = 0x10000000; addr < 0x10000000 + size; addr += 0x200) { local chunk = cpu_read(addr, 0x200); total += chunk.len(); foreach (b in chunk) sum = (sum + b) & 0xffff; } return [total, sum]; }
local r = cpu_dump(null, 0x1000, 0); print(r[0] + " " + r[1] + "\n");
local hdr = cpu_read(0x10000000, 64); print(be32(hdr, 0) + " " + be32(hdr, 8) + " " + (be32(hdr, 0x10) >>> 0) + "\n");
print(crc32(cpu_read(0x10000000, 256)) + " " + crc32([]) + " " + crc32([0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39]) + "\n");
local name = ""; foreach (b in cpu_read(0x10000020, 20)) name += (b >= 32 && b < 127) ? b.tochar() : "."; print(name + "\n");
local addr = 0x7ffffff0; for (local i = 0; i < 3; i++) { print(addr + " " + (addr + 0x10) + " " + ((addr + 0x10) >>> 0) + " " + ((addr + 0x10) < addr) + "\n"); addr += 0x10; }
local sizes = [0x100000, 0x400000, 0x800000, 0x1000000, 0x2000000, 0x4000000]; foreach (s in sizes) print((s / 0x100000) + "MB=" + (s >> 20) + " "); print("\n");
