/*
 * Computes the two header checksum words for a given boot chip. A table supplies each chip's
 * constants, and cic_checksum runs six accumulators over the checked range, then folds them into
 * two words in a way that depends on the chip. It fetches words through a callback;
 * cic_checksum_image provides one that reads a buffer and makes up the bytes beyond its end. All
 * sums rely on 32-bit unsigned wraparound.
 */
#include "rom_checksum.h"

namespace emu {
namespace {

constexpr uint32_t CHECKED_START = 0x1000;
constexpr uint32_t CHECKED_LENGTH = 0x100000;
constexpr uint32_t ROM_BUS_BASE = 0x10000000;

// The x105 boot code mixes in its own words from ROM 0x750-0x84F instead of
// the rotating sum.
constexpr uint32_t X105_TABLE_OFFSET = 0x750;

const CicVariant VARIANTS[] = {
    {6101, 0x3F, 0x5D588B65u, 0x6170A4A1u, 0x80000400u},
    {6102, 0x3F, 0x5D588B65u, 0x90BB6CB5u, 0x80000400u},
    {7102, 0x3F, 0x5D588B65u, 0x009E9EA3u, 0x80000400u},
    // The x103 and x106 boot code subtracts 1 MiB and 2 MiB from the header
    // address before jumping, so real images carry it that much higher.
    {6103, 0x78, 0x6C078965u, 0x0B050EE0u, 0x80100400u},
    {6105, 0x91, 0x5D588B65u, 0x98BC2C86u, 0x80000400u},
    {6106, 0x85, 0x6C078965u, 0xACC8580Au, 0x80200400u},
};

uint32_t rotate_left(uint32_t value, uint32_t count) {
    count &= 31;
    // Zero is handled apart because shifting a 32-bit value right by 32 is undefined.
    return count == 0 ? value : (value << count) | (value >> (32 - count));
}

}  // namespace

// The result points into the static table, so it stays valid and is not the caller's to free.
const CicVariant* cic_variant_find(int number) {
    for (const auto& variant : VARIANTS)
        if (variant.number == number)
            return &variant;
    return nullptr;
}

uint32_t cic_checksum_seed(const CicVariant& cic) {
    // For 6102, 0x3F * 0x5D588B65 + 1 wraps to 0xF8CA4DDC.
    return cic.magic * cic.seed_byte + 1;
}

RomChecksum cic_checksum(const CicVariant& cic, const std::function<uint32_t(uint32_t)>& word_at) {
    const uint32_t seed = cic_checksum_seed(cic);
    uint32_t sum = seed, carries = seed, xored = seed, rotated = seed, mixed = seed, last = seed;
    const bool x105 = cic.number == 6105;

    for (uint32_t i = 0; i < CHECKED_LENGTH; i += 4) {
        const uint32_t d = word_at(CHECKED_START + i);
        const uint32_t next = sum + d;
        if (next < sum)
            ++carries;  // counts unsigned overflows of the running sum
        sum = next;
        // Each word is rotated by its own low five bits: 0x00000004 turns into 0x00000040.
        const uint32_t r = rotate_left(d, d & 0x1F);
        xored ^= d;
        rotated += r;
        // Order matters: the comparison uses `mixed` from before this word, while `sum` and,
        // below, `rotated` already include it.
        mixed ^= (mixed < d) ? (sum ^ d) : r;
        // The mask repeats the 64 table words every 256 bytes, so i = 0x100 reads 0x750 again.
        last += x105 ? (d ^ word_at(X105_TABLE_OFFSET + (i & 0xFF))) : (d ^ rotated);
    }

    switch (cic.number) {
    case 6103:
        return {(sum ^ carries) + xored, (rotated ^ mixed) + last};
    case 6106:
        return {(sum * carries) + xored, (rotated * mixed) + last};
    default:
        return {sum ^ carries ^ xored, rotated ^ mixed ^ last};
    }
}

RomChecksum cic_checksum_image(const CicVariant& cic, const uint8_t* image, size_t size) {
    return cic_checksum(cic, [image, size](uint32_t offset) {
        uint32_t word = 0;
        for (uint32_t k = 0; k < 4; ++k) {
            const uint32_t pos = offset + k;
            uint8_t byte;
            if (pos < size) {
                byte = image[pos];
            } else {
                // Decided per byte, so an image may end inside a word. Past the end, offset 0x2000
                // yields bytes 20 00 20 02.
                const uint32_t half = (ROM_BUS_BASE + pos) & 0xFFFEu;
                byte = static_cast<uint8_t>((pos & 1) ? half : half >> 8);
            }
            word = (word << 8) | byte;
        }
        return word;
    });
}

}  // namespace emu
