#pragma once

// Save files as emulators and other tools keep them. The cartridge and the
// device move save memory in the console's own order: byte i of the file is
// byte i of the chip, 32-bit words big-endian. The PC emulators keep the same
// bytes in other orders and containers; these functions convert between the
// cartridge's order and a file, each way, with no I/O.
//
//   raw  .sav .bin (any other extension): the cartridge's order, exactly the
//        save size.
//   .eep EEPROM, 512 or 2048 bytes, the cartridge's order. Project64 and
//        Mupen64Plus copy the 8-byte blocks of the EEPROM commands straight
//        into their array and write that array out, so no bytes move.
//   .sra SRAM, 32 KiB; .fla FlashRAM, 128 KiB: each 32-bit word byte-reversed
//        (00 01 02 03 on the cartridge is 03 02 01 00 in the file). The
//        emulators keep these chips in host-order words on a little-endian
//        PC (Project64 DMAs the file straight into its word-ordered RDRAM,
//        Mupen64Plus stores byte i at i ^ 3) and write that memory out as it
//        is. Public save converters swap these two and leave EEPROM alone.
//   .srm the combined save of the libretro N64 core, 0x48800 bytes: EEPROM
//        area (0x800) at 0, four controller-pak areas (0x8000 each) at 0x800,
//        SRAM (0x8000) at 0x20800, FlashRAM (0x20000) at 0x28800; EEPROM in
//        the cartridge's order, SRAM and FlashRAM word-reversed as in .sra and
//        .fla (the core runs the same chip code). One save type occupies its
//        area; the other areas are kept.
//
// A file may be larger than the save it holds: emulators write a 2048-byte
// .eep for either EEPROM and a 32 KiB .sra whatever the game uses, so a save
// read from a smaller chip is padded with the emulators' empty content and a
// save write takes the first save-size bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class SaveFormat { Raw, Eep, Sra, Fla, Srm };

// The format a file name asks for, by its extension (case-insensitive);
// Raw for .sav, .bin and anything unknown.
SaveFormat save_format_from_path(const std::string &path);
// The format named "raw", "eep", "sra", "fla" or "srm"; false for other names.
bool save_format_from_name(const std::string &name, SaveFormat *format);
const char *save_format_name(SaveFormat format);

// Empty when a save of this EEPType and size fits the format; otherwise the
// reason, as a sentence for the user.
std::string save_format_check(SaveFormat format, int eepType, size_t saveSize);

// The save in the cartridge's order from a file's contents: the first
// saveSize bytes of the area the format and save type name. Empty result and
// the reason in *error when the file's size does not fit (raw files only need
// to hold saveSize bytes).
std::vector<uint8_t> save_format_load(SaveFormat format, int eepType, size_t saveSize,
                                      const std::vector<uint8_t> &file, std::string *error);

// The file's contents for a save in the cartridge's order. existing is the
// file as it is now (empty when there is none); a .srm keeps its other areas
// from it, and a missing one starts from save_format_empty_srm(). Empty
// result and the reason in *error when the save does not fit the format or
// the existing file is no .srm (its size differs), which is never replaced.
std::vector<uint8_t> save_format_store(SaveFormat format, int eepType,
                                       const std::vector<uint8_t> &save,
                                       const std::vector<uint8_t> &existing, std::string *error);

// A .srm as the core starts one: EEPROM and FlashRAM erased (0xFF), SRAM
// cleared (0x00), four formatted controller paks.
std::vector<uint8_t> save_format_empty_srm();
