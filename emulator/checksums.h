#pragma once
// The device's own checksums: CRC-16/XMODEM for command sectors and flash
// banks, CRC-32 (IEEE, reflected) for the cartridge boot code.
#include <cstddef>
#include <cstdint>

namespace emu {

// CRC-16/XMODEM: polynomial 0x1021, initial value 0, no reflection, no final XOR.
uint16_t crc16_xmodem(const uint8_t* data, size_t length);

// CRC-32 as zlib computes it (polynomial 0xEDB88320 reflected, ~0 in and out).
uint32_t crc32_ieee(const uint8_t* data, size_t length);

// Rewrites data[at .. at+3] so that crc32_ieee(data, length) == target.
// Works because four bytes XORed into the register span the whole 32-bit
// state, and the table's top bytes are distinct, so each step can be undone.
// Requires at + 4 <= length.
void crc32_force(uint8_t* data, size_t length, size_t at, uint32_t target);

}  // namespace emu
