// Shaped like a cartridge mapper: a dump loop that steps addresses, calls a
// read routine per chunk and keeps a running checksum of the words.
const ROM_BASE = 0x10000000;
const CHUNK = 0x200;
local buffer = array(CHUNK / 4, 0);
local reads = 0;
function cpu_read(d, address, length) {
    reads++;
    local n = length >> 2;
    for (local i = 0; i < n; i++) buffer[i] = (address + i * 4) ^ 0x5A5A5A5A;
    return length;
}
function progress(done, size) { return (done * 100) / size; }
function cpu_dump(d, size) {
    local offset = 0, sum = 0, last = -1;
    while (offset < size) {
        local len = size - offset;
        if (len > CHUNK) len = CHUNK;
        offset += cpu_read(d, ROM_BASE + offset, len);
        foreach (w in buffer) sum = (sum + (w & 0xFFFF) + (w >>> 16)) & 0xFFFFFFFF;
        local p = progress(offset, size);
        if (p != last) last = p;
    }
    return sum;
}
local d = { name = "device" };
print(cpu_dump(d, 0x400000) + " " + reads + "\n");
