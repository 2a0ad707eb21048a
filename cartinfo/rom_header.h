#pragma once
// The fields of an N64 ROM header that name a cartridge: the internal title,
// the game code with its region letter, and the revision.

#include <QString>

#include <cstddef>
#include <cstdint>

constexpr size_t ROM_HEADER_SIZE = 0x40;

struct RomHeader {
    QString title;    // bytes 0x20-0x33, trailing blanks and NULs cut; "" when absent
    QString gameCode; // 4 letters or digits at 0x3B ("NSME"); "" when the header has none
    uint8_t regionCode = 0; // byte 0x3E, the game code's last letter
    int revision = 0;       // byte 0x3F
};

// Reads the header of a big-endian image; a header shorter than
// ROM_HEADER_SIZE gives the empty fields.
RomHeader rom_header_parse(const uint8_t *image, size_t size);

// The region a header's region letter stands for ("USA", "Japan",
// "Europe", ...), or "unknown (0xNN)".
QString rom_header_region_name(uint8_t regionCode);
