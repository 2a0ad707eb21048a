/*
 * Builds a cartridge image in memory, in big-endian order, from a RomSpec. The spec is checked in
 * full before the image is touched; then the header, boot area and body are filled in, and the two
 * checksum words go in last because they are computed from the finished bytes. Nothing but the
 * spec and constant tables feeds the result, so equal specs give equal images.
 */
#include "rom_builder.h"

#include "checksums.h"
#include "rom_checksum.h"

namespace emu {
namespace {

constexpr uint32_t HEADER_SIZE = 0x40;
constexpr uint32_t BOOT_END = 0x1000;
constexpr uint32_t CLOCK_RATE = 0x0000000F;
constexpr uint32_t RELEASE = 0x00001444;

void put_be32(std::vector<uint8_t>& image, uint32_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        image[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// splitmix64: small, fast and identical on every platform.
uint64_t next_random(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void fill_random(std::vector<uint8_t>& image, uint32_t from, uint32_t to, uint64_t seed) {
    uint64_t state = seed;
    for (uint32_t i = from; i < to; i += 8) {
        const uint64_t value = next_random(state);
        // The bound on k cuts the last block short when the range is not a multiple of 8: a body
        // of 4 bytes uses only the low half of one value. Taking bytes by shifting keeps the
        // output independent of host byte order.
        for (uint32_t k = 0; k < 8 && i + k < to; ++k)
            image[i + k] = static_cast<uint8_t>(value >> (8 * k));
    }
}

}  // namespace

bool rom_build(const RomSpec& spec, std::vector<uint8_t>& image, std::string& error) {
    const CicVariant* cic = cic_variant_find(spec.cic);
    if (!cic) {
        error = "unknown CIC " + std::to_string(spec.cic);
        return false;
    }
    // The minimum size also keeps the fixed header and boot area writes below inside the image.
    if (spec.size < BOOT_END || spec.size % 4 != 0) {
        error = "size must be a multiple of 4 and at least 4096";
        return false;
    }
    if (spec.name.size() > 20) {
        error = "name is longer than 20 bytes";
        return false;
    }
    if (spec.game_code.size() != 4) {
        error = "game code must be 4 characters";
        return false;
    }

    image.assign(spec.size, 0);
    put_be32(image, 0x00, 0x80371240u);
    put_be32(image, 0x04, CLOCK_RATE);
    put_be32(image, 0x08, cic->boot_address);
    put_be32(image, 0x0C, RELEASE);
    for (uint32_t i = 0; i < 20; ++i)  // real headers pad the name with spaces
        image[0x20 + i] = i < spec.name.size() ? static_cast<uint8_t>(spec.name[i]) : ' ';
    for (uint32_t i = 0; i < 4; ++i)
        image[0x3B + i] = static_cast<uint8_t>(spec.game_code[i]);

    // Boot code: filler that depends only on the chip, as real boot code
    // does, with its last word solved so the CRC-32 names the chip.
    fill_random(image, HEADER_SIZE, BOOT_END, 0xB007C0DEull ^ static_cast<uint64_t>(cic->number));
    // Offsets here count from 0x40, so the solved word at 0xFBC is image bytes 0xFFC-0xFFF. Later
    // changes to the boot area would spoil the CRC-32.
    crc32_force(image.data() + HEADER_SIZE, BOOT_END - HEADER_SIZE, BOOT_END - HEADER_SIZE - 4,
                cic->bootcode_crc32);

    fill_random(image, BOOT_END, spec.size, spec.seed);

    RomChecksum sum{spec.key_crc1, spec.key_crc2};
    // Must follow both fills: the sum reads the body and, for 6105, boot area words too. It does
    // not read 0x10-0x17, so storing the result leaves it valid.
    if (!spec.fixed_key)
        sum = cic_checksum_image(*cic, image.data(), image.size());
    put_be32(image, 0x10, sum.crc1);
    put_be32(image, 0x14, sum.crc2);
    return true;
}

}  // namespace emu
