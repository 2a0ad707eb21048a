// An SRAM write that sends only the first half of the save.
function save_write(d, s, t) { cpu_write(d, 0x08000000, s / 2); }
