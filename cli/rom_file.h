#pragma once
// ROM image files for the commands that work without a device (verify,
// convert-rom): read whole, with the byte order their first word tells.

#include <QString>

#include <vector>

#include "cartinfo/rom_bus.h"

struct RomFile {
    std::vector<uint8_t> bytes; // as the file holds them
    RomOrder order = RomOrder::Unknown;
};

// Reads path (at most the largest ROM size). False with the reason printed.
bool rom_file_read(const QString &path, RomFile *rom);

// "12 34 56 78": the first word as the file holds it, for the messages.
QString rom_file_first_word(const RomFile &rom);
