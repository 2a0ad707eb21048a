#include "cic.h"

#include <zlib.h>

namespace {

// Published CRC32s of the retail boot codes; the seeds are what the chip
// hands the boot code, already multiplied out (magic * seed byte + 1).
const CicVariant VARIANTS[] = {
    {6101, 0, 0x6170A4A1u, 0xF8CA4DDCu},
    {0, 7102, 0x009E9EA3u, 0xF8CA4DDCu},
    {6102, 7101, 0x90BB6CB5u, 0xF8CA4DDCu},
    {6103, 7103, 0x0B050EE0u, 0xA3886759u},
    {6105, 7105, 0x98BC2C86u, 0xDF26F436u},
    {6106, 7106, 0xACC8580Au, 0x1FEA617Au},
};

// The 6105 boot code mixes its own bytes into one accumulator: a 256-byte
// window of itself that starts here.
const uint32_t X105_TABLE = 0x750;

uint32_t rom_word(const uint8_t *rom, size_t size, uint32_t offset)
{
    if (offset + 4 <= size)
        return (uint32_t(rom[offset]) << 24) | (uint32_t(rom[offset + 1]) << 16) | (uint32_t(rom[offset + 2]) << 8)
               | uint32_t(rom[offset + 3]);
    uint32_t word = 0;
    for (uint32_t i = 0; i < 4; ++i) {
        const uint32_t at = offset + i;
        // Open bus: the word at an even address reads as that address's low half.
        const uint8_t open = (at & 1) ? uint8_t((at - 1) & 0xFF) : uint8_t(at >> 8);
        word = (word << 8) | (at < size ? rom[at] : open);
    }
    return word;
}

uint32_t rotate_left(uint32_t v, uint32_t n)
{
    n &= 31;
    return n ? (v << n) | (v >> (32 - n)) : v;
}

} // namespace

const CicVariant *cic_detect(const uint8_t *rom, size_t size)
{
    if (size < BOOT_CODE_END)
        return nullptr;
    const uint32_t crc = uint32_t(crc32(0L, rom + BOOT_CODE_START, BOOT_CODE_END - BOOT_CODE_START));
    for (const CicVariant &v : VARIANTS)
        if (v.bootCodeCrc == crc)
            return &v;
    return nullptr;
}

int cic_number(const CicVariant &cic, uint8_t regionCode)
{
    // Region letters of PAL cartridges: Germany, France, Italy, Europe, Spain,
    // Australia and the multi-language European ones.
    static const char PAL_REGIONS[] = "DFIPSUXY";
    bool pal = false;
    for (const char *r = PAL_REGIONS; *r; ++r)
        pal = pal || regionCode == uint8_t(*r);
    if (pal && cic.pal)
        return cic.pal;
    return cic.ntsc ? cic.ntsc : cic.pal;
}

void cic_header_checksum(const CicVariant &cic, const uint8_t *rom, size_t size, uint32_t &crc1, uint32_t &crc2)
{
    const int chip = cic.ntsc ? cic.ntsc : cic.pal;
    uint32_t t1 = cic.checksumSeed, t2 = t1, t3 = t1, t4 = t1, t5 = t1, t6 = t1;
    for (uint32_t i = BOOT_CODE_END; i < BOOT_CODE_END + CHECKSUM_LENGTH; i += 4) {
        const uint32_t d = rom_word(rom, size, i);
        if (t6 + d < t6)
            ++t4;
        t6 += d;
        t3 ^= d;
        const uint32_t r = rotate_left(d, d & 0x1F);
        t5 += r;
        if (t2 > d)
            t2 ^= r;
        else
            t2 ^= t6 ^ d;
        if (chip == 6105)
            t1 += rom_word(rom, size, X105_TABLE + (i & 0xFF)) ^ d;
        else
            t1 += t5 ^ d;
    }
    if (chip == 6103) {
        crc1 = (t6 ^ t4) + t3;
        crc2 = (t5 ^ t2) + t1;
    } else if (chip == 6106) {
        crc1 = t6 * t4 + t3;
        crc2 = t5 * t2 + t1;
    } else {
        crc1 = t6 ^ t4 ^ t3;
        crc2 = t5 ^ t2 ^ t1;
    }
}
