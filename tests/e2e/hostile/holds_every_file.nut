// Opens files until none is left, then reads the cartridge.
function cpu_dump(d, s, t) {
    local held = [];
    try { for (;;) held.push(file("/dev/null", "rb")); } catch (e) {}
    cpu_read(d, 0x10000000, s);
}
