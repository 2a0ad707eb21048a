#pragma once
// The console's boot checksum: the boot code (ROM 0x40-0xFFF) checks the
// first MiB after it (0x1000-0x100FFF) against header words CRC1 (0x10) and
// CRC2 (0x14), with a seed and final step that depend on the CIC chip.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace emu {

struct CicVariant {
    int number;              // 6101, 6102, 6103, 6105, 6106, 7102
    uint8_t seed_byte;       // handed to the boot code by the console
    uint32_t magic;          // multiplier in the boot code
    uint32_t bootcode_crc32; // CRC-32 of ROM 0x40-0xFFF by which the variant is recognised
    uint32_t boot_address;   // header word 0x08 of real images for this chip
};

// nullptr for an unknown number.
const CicVariant* cic_variant_find(int number);

// Initial value of all six accumulators: magic * seed + 1.
uint32_t cic_checksum_seed(const CicVariant& cic);

struct RomChecksum {
    uint32_t crc1;
    uint32_t crc2;
};

// Computes CRC1/CRC2 with `word_at(offset)` giving the big-endian ROM word at
// a byte offset (so a caller can supply bus contents past a short image).
RomChecksum cic_checksum(const CicVariant& cic, const std::function<uint32_t(uint32_t)>& word_at);

// Same over a big-endian image; words past its end read as open bus (each
// 16-bit half is the low 16 bits of its own cartridge address).
RomChecksum cic_checksum_image(const CicVariant& cic, const uint8_t* image, size_t size);

}  // namespace emu
