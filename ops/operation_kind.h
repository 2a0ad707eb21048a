#pragma once

#include <cstdint>

// What a cartridge operation does. A request sets only OP_DUMP_ROM,
// OP_READ_SAVE or OP_WRITE_SAVE; the worker narrows a save transfer to one of
// the EEPROM or FlashRAM modes once it knows the save type and size.
// OP_FLASH_ROM is reserved: this client does not write ROM images.
enum OperationKind : int32_t {
    OP_DUMP_ROM = 0,
    OP_FLASH_ROM = 1,
    OP_READ_SAVE = 2,
    OP_WRITE_SAVE = 3,
    OP_READ_EEPROM_512 = 4,
    OP_READ_EEPROM_LARGE = 5,
    OP_WRITE_EEPROM_512 = 6,
    OP_WRITE_EEPROM_LARGE = 7,
    OP_READ_FLASHRAM = 8,
    OP_WRITE_FLASHRAM = 9,
};
