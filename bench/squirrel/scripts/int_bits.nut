// Integer and bit arithmetic in loops (CRC-32 style).
local crc = 0xFFFFFFFF;
for (local i = 0; i < 300000; i++) {
    crc = crc ^ (i & 0xFF);
    for (local k = 0; k < 8; k++)
        crc = (crc & 1) ? ((crc >>> 1) ^ 0xEDB88320) : (crc >>> 1);
}
print((crc ^ 0xFFFFFFFF) + "\n");
