#include "save_probe.h"

#include "rom_bus.h"

#include "device/device.h"

namespace {

const uint32_t FLASH_COMMAND = 0x08010000;
const uint32_t FLASH_PORT = SAVE_BASE_ADDRESS;
const uint32_t FLASH_READ_ID = 0xE1000000;
const uint32_t FLASH_READ_ARRAY = 0xF0000000;
const uint32_t FLASH_ID_MAKER = 0x11118001;
const uint32_t SRAM_PROBE = 512;

const struct {
    uint32_t code;
    const char *name;
} CHIPS[] = {
    {0x00C2001E, "MX29L1100"},
    {0x00C2001D, "MX29L1101"},
    {0x003200F1, "MN63F81"},
};

} // namespace

const char *flashram_chip_name(uint32_t code)
{
    for (const auto &chip : CHIPS)
        if (chip.code == code)
            return chip.name;
    return nullptr;
}

SaveProbe save_probe_flashram()
{
    SaveProbe probe;
    uint32_t before = 0, after = 0;
    if (!read_bus_word(FLASH_COMMAND, &before) || write_bus_word(FLASH_COMMAND, FLASH_READ_ID) == 0 ||
        !read_bus_word(FLASH_PORT, &probe.id[0]) || !read_bus_word(FLASH_PORT + 4, &probe.id[1])) {
        probe.kind = SaveProbe::ReadFailed;
        return probe;
    }
    if (probe.id[0] == FLASH_ID_MAKER) {
        probe.kind = SaveProbe::FlashRam;
        write_bus_word(FLASH_COMMAND, FLASH_READ_ARRAY); // as a console finds it
        return probe;
    }
    // No FlashRAM took the command. Where memory answers at the command
    // register instead (an SRAM seen again further up the bus), the command
    // went into it: what was there goes back.
    if (read_bus_word(FLASH_COMMAND, &after) && after == FLASH_READ_ID && before != FLASH_READ_ID)
        write_bus_word(FLASH_COMMAND, before);
    return probe;
}

SaveProbe save_probe()
{
    SaveProbe probe = save_probe_flashram();
    if (probe.kind != SaveProbe::None)
        return probe;
    uint8_t area[SRAM_PROBE] = {};
    if (cart_io_table.read_block(SAVE_BASE_ADDRESS, area, SRAM_PROBE) < int32_t(SRAM_PROBE)) {
        probe.kind = SaveProbe::ReadFailed;
        return probe;
    }
    probe.kind = open_bus_matches(area, SRAM_PROBE, SAVE_BASE_ADDRESS) ? SaveProbe::None : SaveProbe::Sram;
    return probe;
}
