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
