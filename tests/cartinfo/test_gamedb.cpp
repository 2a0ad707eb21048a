// lookupCartridge and the built-in catalogue.

#include "cart_info.h"
#include "gamedb.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace {

using Header = std::array<uint8_t, 256>;

// A big-endian header with the given key; every other byte is a pattern, so
// a wrong swap or a swap of too few bytes shows.
Header be_header(uint32_t crc1, uint32_t crc2)
{
    Header h;
    // 7 is odd, so i * 7 + 3 modulo 256 gives 256 different bytes; two swapped pattern bytes can't
    // look alike by chance.
    for (size_t i = 0; i < h.size(); ++i)
        h[i] = static_cast<uint8_t>(i * 7 + 3);
    const uint8_t start[4] = {0x80, 0x37, 0x12, 0x40};
    std::memcpy(h.data(), start, 4);
    // Most significant byte first: a crc1 of 0x0414CA61 lands in bytes 16 to 19 as 04 14 CA 61,
    // and crc2 follows in 20 to 23.
    for (int i = 0; i < 4; ++i) {
        h[16 + i] = static_cast<uint8_t>(crc1 >> (24 - 8 * i));
        h[20 + i] = static_cast<uint8_t>(crc2 >> (24 - 8 * i));
    }
    return h;
}

Header swapped16(Header h)
{
    for (size_t i = 0; i < h.size(); i += 2)
        std::swap(h[i], h[i + 1]);
    return h;
}

Header little32(Header h)
{
    // Reverses each group of four, so 80 37 12 40 becomes 40 12 37 80 and a stored key word 04 14
    // CA 61 reads as 0x61CA1404.
    for (size_t i = 0; i < h.size(); i += 4) {
        std::swap(h[i], h[i + 3]);
        std::swap(h[i + 1], h[i + 2]);
    }
    return h;
}

// Counts over the whole table, since a lookup returns one row and can't show that a key is shared.
int rows_with_key(uint32_t crc1, uint32_t crc2)
{
    int n = 0;
    for (size_t i = 0; i < gameTableSize; ++i)
        n += gameTable[i].crc1 == crc1 && gameTable[i].crc2 == crc2;
    return n;
}

// Presets the fields so that a failed lookup which writes to info, even just to clear it, is
// noticed.
CartInfo untouched_info()
{
    CartInfo info;
    info.title = "keep";
    info.romSize = 7;
    info.ramSize = 9;
    info.eepType = EEP_FLASHRAM;
    return info;
}

} // namespace

TEST(LookupCartridge, RealRowsByKey)
{
    struct Row {
        uint32_t crc1, crc2;
        const char *title;
        int romSize, eepType, ramSize;
        const char *year, *publisher, *serial;
    };
    const Row rows[] = {
        {0x0414CA61, 0x2E57B8AA, "GoldenEye 007 (Europe)", 12582912, EEP_EEPROM, 512, "1997", "Nintendo", ""},
        // The retail cartridge; B443EB08/4DB31193 is the disc collection's image.
        {0x5354631C, 0x03A2DEF0, "Legend of Zelda, The - Majora's Mask (USA)", 33554432, EEP_FLASHRAM, 131072,
         "2000", "Nintendo", "NUS-NZSE-USA"},
        {0x2337D8E8, 0x6B8E7CEC, "Yoshi's Story (USA) (En,Ja)", 16777216, EEP_EEPROM, 2048, "1998", "Nintendo",
         "NUS-NYSE-USA"},
        {0x693BA2AE, 0xB7F14E9F, "Legend of Zelda, The - Ocarina of Time (USA) (Rev 2)", 33554432, EEP_SRAM, 32768,
         "1998", "Nintendo", "NUS-CZLE-USA"},
        {0xFBB9F1FA, 0x6BF88689, "Duck Dodgers Starring Daffy Duck (USA) (En,Fr,Es)", 16777216, EEP_EEPROM, 512,
         "2000", "Infogrames", "NUS-NDUE-USA"},
        // The serial source says N07E (a zero); the header's code is NO7E.
        {0x033F4C13, 0x319EE7A7, "007 - The World Is Not Enough (USA)", 33554432, EEP_SRAM, 0, "2000",
         "Electronic Arts", ""},
        // A publisher with non-breaking spaces: UTF-8 in, U+00A0 out.
        {0x9C961069, 0xF5EA488D, "64 Oozumou (Japan)", 16777216, EEP_EEPROM, 512, "1997",
         "Bottom\xC2\xA0Up\xC2\xA0Interactive", "NUS-NOSJ-JPN"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.title);
        Header h = be_header(r.crc1, r.crc2);
        CartInfo info;
        EXPECT_EQ(lookupCartridge(h.data(), info), r.romSize);
        EXPECT_EQ(info.title, QString::fromUtf8(r.title));
        EXPECT_EQ(info.romSize, r.romSize);
        EXPECT_EQ(info.eepType, r.eepType);
        EXPECT_EQ(info.ramSize, r.ramSize);
        EXPECT_EQ(info.year, QString::fromUtf8(r.year));
        EXPECT_EQ(info.publisher, QString::fromUtf8(r.publisher));
        EXPECT_EQ(info.serial, QString::fromUtf8(r.serial));
        EXPECT_EQ(info.altName, QString());
    }
    const Header oozumou = be_header(0x9C961069, 0xF5EA488D);
    Header h = oozumou;
    CartInfo info;
    ASSERT_NE(lookupCartridge(h.data(), info), 0);
    // "Bottom" fills indexes 0 to 5, so 6 is the first non-breaking space; its UTF-8 bytes C2 A0
    // read as Latin-1 would put U+00C2 here.
    EXPECT_EQ(info.publisher.at(6), QChar(0x00A0));
}

TEST(LookupCartridge, ByteSwappedHeaderIsNormalisedInPlace)
{
    const Header be = be_header(0x0414CA61, 0x2E57B8AA);
    Header bytes = swapped16(be);
    // Makes sure the input really starts with the byte-swapped marker; otherwise the test would
    // prove nothing about swapping.
    ASSERT_EQ(bytes[0], 0x37);
    CartInfo fromSwapped, fromBig;
    EXPECT_EQ(lookupCartridge(bytes.data(), fromSwapped), 12582912);
    // The caller's buffer is compared in full: all 256 bytes have to be swapped back, not just the
    // key.
    EXPECT_EQ(bytes, be);
    Header again = be;
    EXPECT_EQ(lookupCartridge(again.data(), fromBig), 12582912);
    EXPECT_EQ(again, be);
    EXPECT_EQ(fromSwapped.title, fromBig.title);
}

TEST(LookupCartridge, SharedKeyFindsTheFirstRow)
{
    // The USA and Japanese cartridges of this game share their key.
    ASSERT_GE(rows_with_key(0xEC7011B7, 0x7616D72B), 2);
    Header h = be_header(0xEC7011B7, 0x7616D72B);
    CartInfo info;
    EXPECT_EQ(lookupCartridge(h.data(), info), 33554432);
    EXPECT_EQ(info.title, "Legend of Zelda, The - Ocarina of Time (USA)");
    // Walks the rows ahead of the one found: none may have the key, which proves that the search
    // returns the first match in table order.
    const GameEntry *first = gamedb_find(0xEC7011B7, 0x7616D72B);
    for (const GameEntry *e = gameTable; e < first; ++e)
        EXPECT_FALSE(e->crc1 == 0xEC7011B7 && e->crc2 == 0x7616D72B);
}

TEST(LookupCartridge, UnknownOrUnreadableHeadersFindNothing)
{
    const Header be = be_header(0x0414CA61, 0x2E57B8AA);
    struct Case {
        const char *name;
        Header header;
    };
    const Case cases[] = {
        {"all zero", Header{}},
        // 32-bit little-endian order is not converted, so its key is garbage.
        {"32-bit little-endian", little32(be)},
        {"unknown key", be_header(0x01234567, 0x89ABCDEF)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Header h = c.header;
        CartInfo info = untouched_info();
        EXPECT_EQ(lookupCartridge(h.data(), info), 0);
        // None of these headers begins with the byte-swapped marker, so the buffer has to come
        // back unchanged even though nothing was found.
        EXPECT_EQ(h, c.header);
        EXPECT_EQ(info.title, "keep");
        EXPECT_EQ(info.romSize, 7);
        EXPECT_EQ(info.ramSize, 9);
        EXPECT_EQ(info.eepType, EEP_FLASHRAM);
    }
}

TEST(LookupCartridge, OnlyBytes16To23Matter)
{
    Header a = be_header(0x2337D8E8, 0x6B8E7CEC);
    Header b = a;
    // Inverts the 248 bytes outside the key; a lookup that depended on one of them would differ
    // between a and b.
    for (size_t i = 0; i < b.size(); ++i)
        if (i < 16 || i > 23)
            b[i] = static_cast<uint8_t>(~b[i]);
    b[0] = 0x80; // not the byte-swapped marker
    CartInfo ia, ib;
    EXPECT_EQ(lookupCartridge(a.data(), ia), 16777216);
    EXPECT_EQ(lookupCartridge(b.data(), ib), 16777216);
    EXPECT_EQ(ia.title, ib.title);
}

TEST(GameTable, EveryRowIsUsable)
{
    // Without a floor on the size, an empty or truncated table would pass the loop below
    // unnoticed.
    ASSERT_GT(gameTableSize, 800u);
    for (size_t i = 0; i < gameTableSize; ++i) {
        const GameEntry &e = gameTable[i];
        SCOPED_TRACE(e.title);
        // lookupCartridge returns the size and uses 0 for not found, so a row of size 0 would look
        // like a miss.
        EXPECT_GT(e.romSize, 0u);
        EXPECT_TRUE(e.eepType >= EEP_SRAM && e.eepType <= EEP_UNKNOWN);
        EXPECT_TRUE(e.ramSize == 0 || e.ramSize == 512 || e.ramSize == 2048 || e.ramSize == 32768
                    || e.ramSize == 131072);
        // A save size of 0 goes with two types: EEP_SRAM, as for a cartridge without save memory,
        // and EEP_UNKNOWN.
        EXPECT_TRUE(e.ramSize != 0 || e.eepType == EEP_SRAM || e.eepType == EEP_UNKNOWN);
        EXPECT_TRUE(e.eepType != EEP_UNKNOWN || e.ramSize == 0);
        // A serial names the game code the header carries ("NUS-NGEE-USA" for NGEE).
        if (e.gameCode && std::strlen(e.serial) >= 8) {
            // A code of 0x4E474545 unpacks to NGEE, the four characters after the first dash in
            // the serial; shorter serials are skipped since substr(4, 4) would come back
            // incomplete.
            char code[5] = {char(e.gameCode >> 24), char(e.gameCode >> 16), char(e.gameCode >> 8), char(e.gameCode), 0};
            EXPECT_EQ(std::string(e.serial).substr(4, 4), code);
        }
        // Tested as equality, so it holds both ways; with the checks around it, 32768 bytes is
        // left to EEP_SRAM alone.
        EXPECT_EQ(e.eepType == EEP_FLASHRAM, e.ramSize == 131072);
        EXPECT_EQ(e.eepType == EEP_EEPROM, e.ramSize == 512 || e.ramSize == 2048);
        EXPECT_GT(std::strlen(e.title), 0u);
        EXPECT_TRUE(std::strlen(e.year) == 0 || std::strlen(e.year) == 4);
        EXPECT_STREQ(e.flashChip, "");
    }
}
