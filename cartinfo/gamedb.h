#pragma once

#include <cstddef>
#include <cstdint>

struct CartInfo;

// One row of the built-in catalogue. Texts are UTF-8, never null; an absent
// value is "".
struct GameEntry {
    uint32_t romSize;      // bytes
    uint32_t crc1;         // ROM header bytes 16-19, big-endian: key word 1
    uint32_t crc2;         // ROM header bytes 20-23, big-endian: key word 2
    uint32_t checksum;     // CRC32 of the whole big-endian image (a known-good dump)
    uint32_t gameCode;     // 4 characters, the first in the top byte; 0 if unknown
    const char *title;     // name with region and revision, e.g. "GoldenEye 007 (Europe)"
    int32_t eepType;       // EEPType code
    int32_t ramSize;       // save memory bytes; 0 = none or unknown (eepType 0 or EEP_UNKNOWN)
    const char *flashChip; // FlashRAM chip variant, or ""
    const char *year;      // 4 digits, or ""
    const char *publisher;
    const char *altName;
    const char *serial;    // e.g. "NUS-NGEE-USA", or ""
};

// Generated at build time from cartinfo/gamedb.tsv. Rows sharing a key are
// ordered so that the likeliest cartridge comes first.
extern const GameEntry gameTable[];
extern const size_t gameTableSize;

// The first row with this key, or nullptr.
const GameEntry *gamedb_find(uint32_t crc1, uint32_t crc2);

// Identifies a cartridge from the first 256 bytes of its ROM. A header stored
// with the bytes of each 16-bit word swapped (it starts 0x37 0x80) is turned
// into big-endian order in place; any other order is used as it is. Result:
// the row's ROM size in bytes, with `info` filled; 0 when no row has the
// header's key, with `info` untouched.
int lookupCartridge(uint8_t *header, CartInfo &info);
