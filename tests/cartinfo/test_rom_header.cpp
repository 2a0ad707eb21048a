// The header fields a report and a file name take: title, game code,
// region and revision, and the byte orders an image file comes in.

#include "rom_bus.h"
#include "rom_header.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

TEST(RomHeader, FieldsOfTheHeader)
{
    std::vector<uint8_t> image(0x1000, 0);
    const uint8_t start[] = {0x80, 0x37, 0x12, 0x40};
    std::memcpy(image.data(), start, 4);
    const char title[] = "SUPER MARIO 64      "; // blank-padded to 20 bytes
    // The array has 21 bytes with its closing NUL, so the count of 20 copies the text and its six
    // blanks only.
    std::memcpy(image.data() + 0x20, title, 20);
    // The four characters fill 0x3B to 0x3E, so the J at 0x3E doubles as the region code, and the
    // revision follows at 0x3F.
    std::memcpy(image.data() + 0x3B, "NSMJ", 4);
    image[0x3F] = 3;
    RomHeader h = rom_header_parse(image.data(), image.size());
    EXPECT_EQ(h.title, "SUPER MARIO 64");
    EXPECT_EQ(h.gameCode, "NSMJ");
    EXPECT_EQ(rom_header_region_name(h.regionCode), "Japan");
    EXPECT_EQ(h.revision, 3);

    // Half-width katakana, a control byte, a NUL inside the field and no game code.
    const uint8_t kana[] = {0xB5, 0xB3, 0xB7, 0x01, 'A', 0x00, 'B', 0x80};
    // The new title has only eight bytes; without this clearing, "RIO 64" of the earlier title
    // would stay behind them.
    std::memset(image.data() + 0x20, 0, 20);
    std::memcpy(image.data() + 0x20, kana, sizeof kana);
    // Only the first character is zeroed. S, M and J stay in place, and the code must still come
    // out empty.
    image[0x3B] = 0;
    h = rom_header_parse(image.data(), image.size());
    // 0xB5 becomes U+FF75, 0x01 and 0x00 become a blank each, 0x80 becomes a question mark, and
    // the zeros that fill the field are dropped.
    EXPECT_EQ(h.title, QString::fromUtf8("\xEF\xBD\xB5\xEF\xBD\xB3\xEF\xBD\xB7 A B?"));
    EXPECT_EQ(h.gameCode, "");
    EXPECT_EQ(rom_header_region_name('E'), "USA");
    EXPECT_EQ(rom_header_region_name('P'), "Europe");
    EXPECT_EQ(rom_header_region_name(0x07), "unknown (0x07)");
    EXPECT_EQ(rom_header_parse(image.data(), 0x3F).title, "") << "a header cut short has no fields";
}

TEST(RomHeader, ByteOrdersByTheFirstWord)
{
    const std::vector<uint8_t> z64 = {0x80, 0x37, 0x12, 0x40, 1, 2, 3, 4, 5};
    const struct {
        const char *name;
        std::vector<uint8_t> file;
        RomOrder order;
    } rows[] = {
        {"z64", z64, RomOrder::BigEndian},
        {"v64", {0x37, 0x80, 0x40, 0x12, 2, 1, 4, 3, 5}, RomOrder::ByteSwapped},
        {"n64", {0x40, 0x12, 0x37, 0x80, 4, 3, 2, 1, 5}, RomOrder::LittleEndian},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(rom_order_detect(row.file.data(), row.file.size()), row.order) << row.name;
        EXPECT_EQ(rom_order_from_name(row.name), row.order);
        EXPECT_STREQ(rom_order_name(row.order), row.name);
        std::vector<uint8_t> bytes = row.file;
        rom_order_convert(bytes.data(), bytes.size(), row.order);
        EXPECT_EQ(bytes, z64) << row.name << ": into the cartridge's order, the odd last byte left";
        // Swapping pairs and reversing groups of four both undo themselves, so the same call with
        // the same order restores the file.
        rom_order_convert(bytes.data(), bytes.size(), row.order);
        EXPECT_EQ(bytes, row.file) << row.name << ": and back";
    }
    const uint8_t zeros[4] = {};
    EXPECT_EQ(rom_order_detect(zeros, 4), RomOrder::Unknown);
    EXPECT_EQ(rom_order_detect(z64.data(), 3), RomOrder::Unknown);
    EXPECT_EQ(rom_order_from_name("N64x"), RomOrder::Unknown);
}
