// Mapper script for N64 cartridges on the dumper device.
//
// The client calls one entry function per operation with the operation's
// handle d and its size in bytes (twice): cpu_dump for a ROM dump, save_dump
// for a save read, save_write for a save write. The natives it registers
// move data between the cartridge and the operation's buffer, each one
// continuing in the buffer where the previous one stopped:
//   cpu_read(d, address, length)   cartridge bus -> buffer
//   eep_read(d, address, block)    EEPROM block of 512 bytes -> buffer
//   cpu_write(d, address, length)  buffer -> cartridge bus
//   eep_write(d, address, block)   buffer -> EEPROM block
//
// The device's data window: after the client's init it shows the ROM from
// ROM_BASE_ADDRESS on, and each read continues where the previous one
// ended, so a ROM is read as consecutive pieces without naming addresses.
// The window is 12 MiB long, the most one read can take. Reading at
// SAVE_BASE_ADDRESS moves the window to the save memory first. An EEPROM is
// not on the bus: it is read and written in blocks of 512 bytes, at most 4.
//
// To adapt this to another cartridge type, change the constants and the
// loops below; the natives stay the same.

const ROM_BASE_ADDRESS = 0x10000000;
const SAVE_BASE_ADDRESS = 0x08000000;
const WINDOW_SIZE = 0xC00000;   // 12 MiB: the longest cpu_read
const EEPROM_BLOCK = 512;
const EEPROM_MAX = 2048;        // a 16 Kbit EEPROM: 4 blocks

function cpu_dump(d, size, size2) {
    print("n64.nut: ROM, " + size + " bytes in pieces of up to 12 MiB");
    local address = ROM_BASE_ADDRESS;
    for (local done = 0; done < size; done += WINDOW_SIZE) {
        local piece = size - done < WINDOW_SIZE ? size - done : WINDOW_SIZE;
        cpu_read(d, address, piece);
        address += piece;
    }
}

// A 512- or 2048-byte save is an EEPROM; anything larger is SRAM on the bus.
function is_eeprom(size) {
    return size <= EEPROM_MAX;
}

function save_dump(d, size, size2) {
    if (is_eeprom(size)) {
        print("n64.nut: EEPROM, " + size / EEPROM_BLOCK + " blocks of 512 bytes");
        for (local block = 0; block * EEPROM_BLOCK < size; block++)
            eep_read(d, 0, block);
    } else {
        print("n64.nut: SRAM, " + size + " bytes at 0x08000000");
        cpu_read(d, SAVE_BASE_ADDRESS, size);
    }
}

function save_write(d, size, size2) {
    if (is_eeprom(size)) {
        print("n64.nut: EEPROM, writing " + size / EEPROM_BLOCK + " blocks of 512 bytes");
        for (local block = 0; block * EEPROM_BLOCK < size; block++)
            eep_write(d, 0, block);
    } else {
        print("n64.nut: SRAM, writing " + size + " bytes at 0x08000000");
        cpu_write(d, SAVE_BASE_ADDRESS, size);
    }
}
