#pragma once
// Cartridge image files: the three byte orders in which dumps circulate.
#include <cstdint>
#include <string>
#include <vector>

namespace emu {

enum class RomOrder {
    BigEndian,   // .z64: 80 37 12 40, as the cartridge bus delivers it
    ByteSwapped, // .v64: 37 80 40 12, each 16-bit half swapped
    LittleEndian // .n64: 40 12 37 80, each 32-bit word reversed
};

// Order recognised from the first word; an image whose first word is none of
// the three is taken as big-endian.
RomOrder rom_order_detect(const std::vector<uint8_t>& image);

// Converts between big-endian and `order` (each conversion is its own inverse).
// A trailing part shorter than the unit is padded with zeros first.
void rom_order_convert(std::vector<uint8_t>& image, RomOrder order);

bool rom_order_parse(const std::string& text, RomOrder& order);

// Reads a whole file; false with `error` set when it cannot be read.
bool file_read_all(const std::string& path, std::vector<uint8_t>& data, std::string& error);

// Replaces `path` by `data` through a temporary file in the same folder and a
// rename, so a reader (or a crash) sees either the old or the new content.
// A symbolic link stays a link: its target is replaced, keeping its mode and
// (where allowed) its owner.
bool file_write_atomic(const std::string& path, const std::vector<uint8_t>& data, std::string& error);

// True when file_write_atomic could replace `path` now; false with `error`.
bool file_check_writable(const std::string& path, std::string& error);

}  // namespace emu
