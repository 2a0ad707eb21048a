#pragma once
// Synthetic cartridge images for tests and the demo: a real-looking header,
// filler boot code that a CIC variant would recognise by its CRC-32, a
// pseudo-random body, and header checksums that verify like a real dump.
#include <cstdint>
#include <string>
#include <vector>

namespace emu {

struct RomSpec {
    uint32_t size = 8u << 20;  // bytes, at least 0x1000, a multiple of 4
    std::string name = "EMULATED CARTRIDGE";  // internal name, up to 20 bytes
    std::string game_code = "NEME";           // 4 bytes at 0x3B
    int cic = 6102;
    uint64_t seed = 1;
    bool fixed_key = false;  // write key_crc1/key_crc2 instead of computing them
    uint32_t key_crc1 = 0;
    uint32_t key_crc2 = 0;
};

// Big-endian image; false with `error` set for an invalid spec.
bool rom_build(const RomSpec& spec, std::vector<uint8_t>& image, std::string& error);

}  // namespace emu
