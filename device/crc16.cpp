#include <array>

#include "device.h"

namespace {

// CRC-16/XMODEM: polynomial 0x1021, initial value 0, no reflection, no final XOR.
constexpr std::array<uint16_t, 256> crc16_table_build()
{
    std::array<uint16_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t crc = i << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1;
        table[i] = uint16_t(crc);
    }
    return table;
}

constexpr std::array<uint16_t, 256> CRC16_TABLE = crc16_table_build();

} // namespace

uint16_t crc16(const uint8_t* data, uint32_t length)
{
    // The last two bytes of what the caller hands over are the checksum's own slot.
    uint32_t covered = length >= 2 ? length - 2 : 0;
    uint32_t crc = 0;
    for (uint32_t i = 0; i < covered; ++i)
        crc = ((crc << 8) ^ CRC16_TABLE[((crc >> 8) ^ data[i]) & 0xFF]) & 0xFFFF;
    return uint16_t(crc);
}
