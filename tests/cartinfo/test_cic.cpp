// Boot chip detection and the header checksum, on images made by the ROM tool.

#include "cic.h"
#include "rom_bus.h"
#include "rom_files.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Cic, DetectsEveryVariantAndRecomputesItsHeaderChecksum)
{
    const struct {
        const char *file;
        int chip;
    } rows[] = {
        {"cic6101.z64", 6101}, {"cic6102.z64", 6102}, {"cic6103.z64", 6103},
        {"cic6105.z64", 6105}, {"cic6106.z64", 6106}, {"cic7102.z64", 7102},
        // A PAL cartridge (region P) with the 6102 boot code carries a 7101.
        {"cic7101.z64", 7101},
        // Shorter than the checked MiB: the rest is summed as open bus.
        {"small6105.z64", 6105},
        // Stored byte-swapped: normalised first.
        {"cic6103.v64", 6103},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.file);
        std::vector<uint8_t> rom = rom_file(r.file);
        ASSERT_GE(rom.size(), 0x1000u);
        rom_to_big_endian(rom.data(), rom.size());
        const CicVariant *cic = cic_detect(rom.data(), rom.size());
        ASSERT_NE(cic, nullptr);
        EXPECT_EQ(cic_number(*cic, rom[0x3E]), r.chip);
        uint32_t crc1 = 0, crc2 = 0;
        cic_header_checksum(*cic, rom.data(), rom.size(), crc1, crc2);
        EXPECT_EQ(crc1, rom_be32(rom, 0x10));
        EXPECT_EQ(crc2, rom_be32(rom, 0x14));
        // One changed byte in the checked area changes the result.
        rom[0x2345] ^= 0x01;
        uint32_t bad1 = 0, bad2 = 0;
        cic_header_checksum(*cic, rom.data(), rom.size(), bad1, bad2);
        EXPECT_TRUE(bad1 != crc1 || bad2 != crc2);
    }
}

TEST(Cic, UnknownBootCodeOrTooShortIsNotDetected)
{
    std::vector<uint8_t> rom = rom_file("cic6102.z64");
    ASSERT_NE(cic_detect(rom.data(), rom.size()), nullptr);
    EXPECT_EQ(cic_detect(rom.data(), 0xFFF), nullptr);
    rom[0x800] ^= 0xFF;
    EXPECT_EQ(cic_detect(rom.data(), rom.size()), nullptr);
}

TEST(RomBus, OpenBusAndByteOrder)
{
    // Open bus at 0x1000FFFC: words FFFC, FFFE, then 0000 as the low half wraps.
    const uint8_t bus[] = {0xFF, 0xFC, 0xFF, 0xFE, 0x00, 0x00, 0x00, 0x02};
    EXPECT_TRUE(open_bus_matches(bus, sizeof bus, 0x1000FFFC));
    EXPECT_FALSE(open_bus_matches(bus, sizeof bus, 0x1000FFF8));
    EXPECT_FALSE(open_bus_matches(bus, sizeof bus, 0x10000000));

    const struct {
        std::vector<uint8_t> in, out;
    } orders[] = {
        {{0x37, 0x80, 0x40, 0x12, 0xAA, 0xBB}, {0x80, 0x37, 0x12, 0x40, 0xBB, 0xAA}},
        {{0x80, 0x37, 0x12, 0x40}, {0x80, 0x37, 0x12, 0x40}},
        {{0x40, 0x12, 0x37, 0x80}, {0x40, 0x12, 0x37, 0x80}}, // 32-bit little-endian: left alone
    };
    for (auto o : orders) {
        rom_to_big_endian(o.in.data(), o.in.size());
        EXPECT_EQ(o.in, o.out);
    }
}
