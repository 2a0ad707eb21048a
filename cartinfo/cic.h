#pragma once
// The cartridge's lockout chip (CIC), told from the boot code it pairs with,
// and the header checksum words that the console's boot code verifies.

#include <cstddef>
#include <cstdint>

// One boot code as its chips know it. NTSC and PAL chips that share a boot
// code share a row; the header's region byte tells them apart.
struct CicVariant {
    int ntsc;              // chip number in NTSC cartridges, 0 when none uses it
    int pal;               // chip number in PAL cartridges, 0 when none uses it
    uint32_t bootCodeCrc;  // CRC32 of ROM 0x40-0xFFF
    uint32_t checksumSeed; // start value of the boot checksum's accumulators
};

constexpr uint32_t BOOT_CODE_START = 0x40;
constexpr uint32_t BOOT_CODE_END = 0x1000;      // also the start of the checked area
constexpr uint32_t CHECKSUM_LENGTH = 0x100000;  // the boot code checks the first MiB after itself

// The variant whose boot code is in rom (big-endian, at least BOOT_CODE_END
// bytes); nullptr for a boot code no chip is known to pair with.
const CicVariant *cic_detect(const uint8_t *rom, size_t size);

// The chip number for a cartridge of the region named by header byte 0x3E:
// the PAL number for a European or Australian cartridge when the boot code
// has one, else the NTSC number.
int cic_number(const CicVariant &cic, uint8_t regionCode);

// The header words CRC1 (0x10) and CRC2 (0x14) that the boot code of cic
// computes over rom (big-endian). Bytes past the end of rom read as open bus,
// as the console would see them: each 16-bit word is the low half of its own
// address.
void cic_header_checksum(const CicVariant &cic, const uint8_t *rom, size_t size, uint32_t &crc1,
                         uint32_t &crc2);
