// Mapper script for N64 cartridges on the dumper device.
//
// The client calls one entry function per operation with the operation's
// handle d and its size in bytes (twice): cpu_dump for a ROM dump, save_dump
// for a save read, save_write for a save write, and flashram_dump and
// flashram_write for the save of a FlashRAM cartridge. The natives it
// registers move data between the cartridge and the operation's buffer, each
// one continuing in the buffer where the previous one stopped:
//   cpu_read(d, address, length)   cartridge bus -> buffer
//   eep_read(d, address, block)    EEPROM block of 512 bytes -> buffer
//   cpu_write(d, address, length)  buffer -> cartridge bus
//   eep_write(d, address, block)   buffer -> EEPROM block
// Save operations also speak to a chip on the bus, leaving the buffer alone:
//   cpu_write_word(d, address, word)   32-bit bus word -> address
//   cpu_read_word(d, address, index)   the 32-bit word at address + 4 * index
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

// FlashRAM: a 128 KiB flash chip driven through a command register. The
// data port at SAVE_BASE_ADDRESS yields what the last command chose: the
// array, the chip's ID or its status word 0x111180ss. Programs and erases
// keep the chip busy; each wait is bounded by a number of status reads, so a
// chip that never finishes fails instead of hanging.
const FLASH_COMMAND = 0x08010000;
const FLASH_PORT = 0x08000000;
const FLASH_PAGE = 128;
const FLASH_SECTOR_PAGES = 128;   // 16 KiB
const FLASH_READ_ARRAY = 0xF0000000;
const FLASH_READ_ID = 0xE1000000;
const FLASH_STATUS = 0xD2000000;
const FLASH_PAGE_BUFFER = 0xB4000000;
const FLASH_PROGRAM = 0xA5000000;
const FLASH_ERASE_SECTOR = 0x4B000000;
const FLASH_ERASE_EXECUTE = 0x78000000;
const FLASH_ID_MAKER = 0x11118001;  // first ID word of every FlashRAM
const STATUS_PROGRAM_BUSY = 0x01;
const STATUS_ERASE_BUSY = 0x02;
const STATUS_PROGRAM_DONE = 0x04;
const STATUS_ERASE_DONE = 0x08;
// A status read takes a few microseconds at the very least, a millisecond
// or more through a real device's USB link; a page programs in about a
// millisecond, a sector erases in a small fraction of a second.
const PROGRAM_POLLS = 2000;
const ERASE_POLLS = 20000;

FLASH_CHIPS <- {
    [0x00C2001E] = "MX29L1100",
    [0x00C2001D] = "MX29L1101",
    [0x003200F1] = "MN63F81",
};

function hex8(value) {
    local digits = "0123456789ABCDEF", text = "";
    for (local shift = 28; shift >= 0; shift -= 4) {
        local digit = (value >> shift) & 15;
        text += digits.slice(digit, digit + 1);
    }
    return text;
}

// The chip's name from its ID; fails before anything else is sent when the
// save bus does not answer as a FlashRAM (an SRAM, no chip, a device that
// does not pass commands to the cartridge).
function flashram_identify(d) {
    cpu_write_word(d, FLASH_COMMAND, FLASH_READ_ID);
    local maker = cpu_read_word(d, FLASH_PORT, 0), code = cpu_read_word(d, FLASH_PORT, 1);
    cpu_write_word(d, FLASH_COMMAND, FLASH_READ_ARRAY);
    if (maker != FLASH_ID_MAKER)
        throw "No FlashRAM answers (ID read as " + hex8(maker) + " " + hex8(code) + ").";
    return code in FLASH_CHIPS ? FLASH_CHIPS[code] : "chip " + hex8(code);
}

// Waits until the chip is no longer busy and reports done, then clears the
// done flags for the next wait.
function flashram_wait(d, busy, done, polls, what) {
    local status = 0;
    for (local i = 0; i < polls; i++) {
        status = cpu_read_word(d, FLASH_PORT, 0);
        if ((status & busy) == 0 && (status & done) != 0) {
            cpu_write_word(d, FLASH_PORT, 0);
            return;
        }
    }
    throw "FlashRAM did not finish " + what + " (status " + hex8(status) + ").";
}

function flashram_dump(d, size, size2) {
    local chip = flashram_identify(d);
    print("n64.nut: FlashRAM " + chip + ", " + size + " bytes at 0x08000000");
    cpu_read(d, FLASH_PORT, size);
}

// Sector by sector: erase it, then program its pages from the buffer, so a
// write stopped part-way has changed only the sectors it reached.
function flashram_write(d, size, size2) {
    local chip = flashram_identify(d);
    print("n64.nut: FlashRAM " + chip + ", writing " + size + " bytes in " + size / FLASH_PAGE + " pages");
    cpu_write_word(d, FLASH_COMMAND, FLASH_STATUS);
    cpu_write_word(d, FLASH_PORT, 0);  // no done flag left from before
    for (local page = 0; page * FLASH_PAGE < size; page++) {
        if (page % FLASH_SECTOR_PAGES == 0) {
            cpu_write_word(d, FLASH_COMMAND, FLASH_ERASE_SECTOR | page);
            cpu_write_word(d, FLASH_COMMAND, FLASH_ERASE_EXECUTE);
            flashram_wait(d, STATUS_ERASE_BUSY, STATUS_ERASE_DONE, ERASE_POLLS, "erasing");
        }
        cpu_write_word(d, FLASH_COMMAND, FLASH_PAGE_BUFFER);
        cpu_write(d, FLASH_PORT, FLASH_PAGE);
        cpu_write_word(d, FLASH_COMMAND, FLASH_PROGRAM | page);
        flashram_wait(d, STATUS_PROGRAM_BUSY, STATUS_PROGRAM_DONE, PROGRAM_POLLS, "programming");
    }
    cpu_write_word(d, FLASH_COMMAND, FLASH_READ_ARRAY);
}
