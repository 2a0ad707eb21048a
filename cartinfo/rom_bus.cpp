/*
 * Tells open bus from ROM data and converts images between the three byte orders.
 * rom_order_detect() judges by the first four bytes, and its answer is what rom_order_convert()
 * needs; rom_to_big_endian() detects and swaps in one step, but only for the byte-swapped form.
 */
#include "rom_bus.h"

#include <algorithm>
#include <cstring>
#include <utility>

bool open_bus_matches(const uint8_t *data, size_t size, uint32_t address)
{
    for (size_t i = 0; i + 1 < size; i += 2) {
        // Only the low 16 bits count, so the pattern repeats every 64 KB: at 0x10000200 the first
        // word must read 0x02 0x00.
        const uint32_t word = (address + uint32_t(i)) & 0xFFFF;
        if (data[i] != uint8_t(word >> 8) || data[i + 1] != uint8_t(word))
            return false;
    }
    // Also reached with size 0 or 1, so an empty read counts as open bus.
    return true;
}

void rom_to_big_endian(uint8_t *data, size_t size)
{
    // The marker test makes a second call harmless: the data then starts 0x80 0x37.
    if (size < 2 || data[0] != 0x37 || data[1] != 0x80)
        return;
    for (size_t i = 0; i + 1 < size; i += 2)
        std::swap(data[i], data[i + 1]);
}

RomOrder rom_order_detect(const uint8_t *data, size_t size)
{
    if (size < 4)
        return RomOrder::Unknown;
    if (data[0] == 0x80 && data[1] == 0x37)
        return RomOrder::BigEndian;
    if (data[0] == 0x37 && data[1] == 0x80)
        return RomOrder::ByteSwapped;
    // The word 80 37 12 40 is stored as 40 12 37 80 in this order.
    if (data[3] == 0x80 && data[2] == 0x37)
        return RomOrder::LittleEndian;
    return RomOrder::Unknown;
}

const char *rom_order_name(RomOrder order)
{
    switch (order) {
    case RomOrder::BigEndian: return "z64";
    case RomOrder::ByteSwapped: return "v64";
    case RomOrder::LittleEndian: return "n64";
    default: return "";
    }
}

const char *rom_order_description(RomOrder order)
{
    switch (order) {
    case RomOrder::BigEndian: return "z64 (big-endian, the cartridge's order)";
    case RomOrder::ByteSwapped: return "v64 (byte-swapped)";
    case RomOrder::LittleEndian: return "n64 (little-endian words)";
    default: return "unknown";
    }
}

RomOrder rom_order_from_name(const char *name)
{
    // The match is case-sensitive: "Z64" gives Unknown.
    for (RomOrder order : {RomOrder::BigEndian, RomOrder::ByteSwapped, RomOrder::LittleEndian})
        if (std::strcmp(name, rom_order_name(order)) == 0)
            return order;
    return RomOrder::Unknown;
}

void rom_order_convert(uint8_t *data, size_t size, RomOrder order)
{
    // BigEndian and Unknown take neither branch and leave the data untouched.
    if (order == RomOrder::ByteSwapped)
        for (size_t i = 0; i + 1 < size; i += 2)
            std::swap(data[i], data[i + 1]);
    else if (order == RomOrder::LittleEndian)
        for (size_t i = 0; i + 3 < size; i += 4)
            std::reverse(data + i, data + i + 4);
}
