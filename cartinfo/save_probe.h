#pragma once
// What answers on an inserted cartridge's save bus, told by reads and the
// FlashRAM's ID and read-array commands only, so that no save can change.
// Uses the cartridge routines of the device link (init_cartridge first).

#include <cstdint>

struct SaveProbe {
    enum Kind {
        FlashRam,   // the ID read as a FlashRAM's
        Sram,       // no FlashRAM, and the save area does not read as open bus
        None,       // open bus: no SRAM or FlashRAM (an EEPROM is not on the bus)
        ReadFailed, // a read came back short
    } kind = None;
    uint32_t id[2] = {0, 0}; // the two ID words as they read, big-endian
};

// The FlashRAM's ID alone: FlashRam, or None with the words that read instead.
SaveProbe save_probe_flashram();
// FlashRAM by its ID, else SRAM by the save area, else None.
SaveProbe save_probe();
// The chip named by the second ID word; nullptr for a code no chip here has.
const char *flashram_chip_name(uint32_t code);
