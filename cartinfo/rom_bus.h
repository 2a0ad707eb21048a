#pragma once
// ROM bytes as the cartridge bus delivers them: where a cartridge ends, and
// the byte orders an image can come in.

#include <cstddef>
#include <cstdint>

// True when the size bytes read from bus address onward are open bus: what
// the bus shows where no chip answers, each 16-bit word the low half of its
// own address, high byte first. address and size are even.
bool open_bus_matches(const uint8_t *data, size_t size, uint32_t address);

// An image stored with the two bytes of each 16-bit word swapped (it starts
// 0x37 0x80) is turned into big-endian order in place; any other is left.
void rom_to_big_endian(uint8_t *data, size_t size);

// How an image file holds the cartridge's bytes, told by its first word
// (the cartridge's starts 0x80 0x37): as the bus delivers them (.z64), with
// the bytes of each 16-bit word swapped (.v64, 0x37 0x80 ...), or with each
// 32-bit word little-endian (.n64, ... 0x37 0x80).
enum class RomOrder { BigEndian, ByteSwapped, LittleEndian, Unknown };

RomOrder rom_order_detect(const uint8_t *data, size_t size);
// "z64", "v64", "n64"; "" for Unknown.
const char *rom_order_name(RomOrder order);
// The order as a report and verify describe it: "v64 (byte-swapped)", ...
const char *rom_order_description(RomOrder order);
// The order named "z64", "v64" or "n64"; Unknown for any other text.
RomOrder rom_order_from_name(const char *name);
// Turns an image in order into the cartridge's order, or back: each swap
// is its own inverse. Bytes past the last whole word stay as they are.
void rom_order_convert(uint8_t *data, size_t size, RomOrder order);
