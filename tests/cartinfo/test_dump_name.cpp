// The file name a dump is offered under, from the catalogue or the header.

#include "dump_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// A big-endian header with the catalogue key and the game code given.
std::vector<uint8_t> header_with(uint32_t crc1, uint32_t crc2, const char *gameCode)
{
    std::vector<uint8_t> header(0x1000, 0);
    const uint8_t start[] = {0x80, 0x37, 0x12, 0x40};
    std::copy(start, start + 4, header.begin());
    for (int i = 0; i < 4; ++i) {
        header[0x10 + i] = uint8_t(crc1 >> (24 - 8 * i));
        header[0x14 + i] = uint8_t(crc2 >> (24 - 8 * i));
    }
    std::memcpy(header.data() + 0x3B, gameCode, std::min<size_t>(4, std::strlen(gameCode)));
    return header;
}

std::vector<uint8_t> byte_swapped(std::vector<uint8_t> image)
{
    for (size_t i = 0; i + 1 < image.size(); i += 2)
        std::swap(image[i], image[i + 1]);
    return image;
}

} // namespace

TEST(DumpName, CleanedForEveryFileSystem)
{
    const struct {
        const char *name;
        const char *clean;
    } rows[] = {
        {"Super Mario 64 (USA)", "Super Mario 64 (USA)"},
        {"Star Wars: Rogue / Squadron?", "Star Wars_ Rogue _ Squadron_"},
        {"a\\b*c\"d<e>f|g\x01h\x7Fi", "a_b_c_d_e_f_g_h_i"},
        {"Trailing dots... ", "Trailing dots"},
        {"   ", "cartridge"},
        {"", "cartridge"},
        {"con", "con_"},
        {"COM1", "COM1_"},
        {"Console", "Console"},
        {"Pok\xC3\xA9mon Snap (USA)", "Pok\xC3\xA9mon Snap (USA)"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(dump_name_clean(QString::fromUtf8(row.name)), QString::fromUtf8(row.clean)) << row.name;
    EXPECT_EQ(dump_name_clean(QString(300, QLatin1Char('x'))).size(), 80);
}

TEST(DumpName, CatalogueNameOrTheGameCode)
{
    const std::vector<uint8_t> mario = header_with(0x635A2BFF, 0x8B022326, "NSME");
    EXPECT_EQ(dump_name_propose(mario.data(), mario.size()), "Super Mario 64 (USA).n64");
    const std::vector<uint8_t> swapped = byte_swapped(mario);
    EXPECT_EQ(dump_name_propose(swapped.data(), swapped.size()), "Super Mario 64 (USA).n64");

    const std::vector<uint8_t> unknown = header_with(0x12345678, 0x9ABCDEF0, "NZZE");
    EXPECT_EQ(dump_name_propose(unknown.data(), unknown.size()), "cartridge NZZE.n64");
    const std::vector<uint8_t> noCode = header_with(0x12345678, 0x9ABCDEF0, "");
    EXPECT_EQ(dump_name_propose(noCode.data(), noCode.size()), "cartridge.n64");
    EXPECT_EQ(dump_name_propose(mario.data(), 0x20), "cartridge.n64") << "too short to hold a header";
}
