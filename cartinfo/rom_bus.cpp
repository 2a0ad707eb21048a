/*
 * Recognises the open-bus pattern and undoes byte-swapped images, walking the buffer one 16-bit
 * word at a time.
 */
#include "rom_bus.h"

#include <utility>

bool open_bus_matches(const uint8_t *data, size_t size, uint32_t address)
{
    for (size_t i = 0; i + 1 < size; i += 2) {
        // For address 0x10000200 the first two bytes must be 0x02 and 0x00.
        const uint32_t word = (address + uint32_t(i)) & 0xFFFF;
        if (data[i] != uint8_t(word >> 8) || data[i + 1] != uint8_t(word))
            return false;
    }
    return true;
}

void rom_to_big_endian(uint8_t *data, size_t size)
{
    if (size < 2 || data[0] != 0x37 || data[1] != 0x80)
        return;
    for (size_t i = 0; i + 1 < size; i += 2)
        std::swap(data[i], data[i + 1]);
}
