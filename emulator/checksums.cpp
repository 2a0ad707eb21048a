#include "checksums.h"

#include <array>

namespace emu {
namespace {

std::array<uint16_t, 256> make_crc16_table() {
    std::array<uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        uint16_t crc = static_cast<uint16_t>(i << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? static_cast<uint16_t>((crc << 1) ^ 0x1021) : static_cast<uint16_t>(crc << 1);
        table[i] = crc;
    }
    return table;
}

std::array<uint32_t, 256> make_crc32_table() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t crc = i;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        table[i] = crc;
    }
    return table;
}

const std::array<uint16_t, 256>& crc16_table() {
    static const auto table = make_crc16_table();
    return table;
}

const std::array<uint32_t, 256>& crc32_table() {
    static const auto table = make_crc32_table();
    return table;
}

uint32_t crc32_step(uint32_t reg, uint8_t byte) {
    return (reg >> 8) ^ crc32_table()[(reg ^ byte) & 0xFF];
}

// Undoes crc32_step: the entry that was XORed in is the one whose top byte
// matches the register's top byte (all 256 top bytes differ).
uint32_t crc32_unstep(uint32_t reg, uint8_t byte) {
    const auto& table = crc32_table();
    for (uint32_t idx = 0; idx < 256; ++idx) {
        if ((table[idx] >> 24) == (reg >> 24))
            return ((reg ^ table[idx]) << 8) | ((idx ^ byte) & 0xFF);
    }
    return reg;  // not reached: the table covers every top byte
}

}  // namespace

uint16_t crc16_xmodem(const uint8_t* data, size_t length) {
    const auto& table = crc16_table();
    uint16_t crc = 0;
    for (size_t i = 0; i < length; ++i)
        crc = static_cast<uint16_t>((crc << 8) ^ table[((crc >> 8) ^ data[i]) & 0xFF]);
    return crc;
}

uint32_t crc32_ieee(const uint8_t* data, size_t length) {
    uint32_t reg = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i)
        reg = crc32_step(reg, data[i]);
    return ~reg;
}

void crc32_force(uint8_t* data, size_t length, size_t at, uint32_t target) {
    uint32_t before = 0xFFFFFFFFu;
    for (size_t i = 0; i < at; ++i)
        before = crc32_step(before, data[i]);
    uint32_t after = ~target;
    for (size_t i = length; i > at + 4; --i)
        after = crc32_unstep(after, data[i - 1]);
    // Four zero bytes from `needed` reach `after`; XORing the four bytes into
    // the register is the same as feeding them, so they must turn `before`
    // into `needed`.
    uint32_t needed = after;
    for (int i = 0; i < 4; ++i)
        needed = crc32_unstep(needed, 0);
    const uint32_t word = before ^ needed;
    for (int i = 0; i < 4; ++i)
        data[at + i] = static_cast<uint8_t>(word >> (8 * i));
}

}  // namespace emu
