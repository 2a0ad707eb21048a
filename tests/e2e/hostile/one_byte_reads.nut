// 32 reads of one byte each for a whole SRAM.
function save_dump(d, s, t) {
    for (local i = 0; i < 32; i++) cpu_read(d, 0x08000000 + i, 1);
}
