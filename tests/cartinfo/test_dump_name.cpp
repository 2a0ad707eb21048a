// The file name a dump is offered under, from the catalogue or the header.

#include "dat_catalogue.h"
#include "dump_name.h"

#include <QFile>
#include <QTemporaryDir>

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

// The user's data folder, where an imported DAT would be, is a fresh one.
class DumpNameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
    }
    QTemporaryDir home;
};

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
    // The cut never splits a character of two UTF-16 units: half of one is no file name.
    const QString astral = QString::fromUtf8("\xF0\x9F\x8E\xAE"); // one character, two units
    EXPECT_EQ(dump_name_clean(QString(79, QLatin1Char('x')) + astral + QStringLiteral("yy")).toStdString(),
              std::string(79, 'x'));
}

TEST_F(DumpNameTest, CatalogueNameOrTheGameCode)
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

// An imported DAT names the cartridge first: through the image the built-in
// row stands for, or by the game code when it names one game.
TEST_F(DumpNameTest, ImportedDatFirst)
{
    QFile file(home.filePath("new.dat"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 3CE60709 is the built-in row's CRC32 of the whole USA image.
    file.write("<?xml version=\"1.0\"?>\n<datafile>\n"
               "<game name=\"Super Mario 64 (USA) [newer name]\"><rom name=\"a.z64\" size=\"8388608\" "
               "crc=\"3ce60709\"/></game>\n"
               "<game name=\"Zeta: Game (Japan)\"><rom name=\"z.z64\" size=\"8388608\" crc=\"12345678\" "
               "serial=\"NZZJ\"/></game>\n"
               "<game name=\"Two (USA)\"><rom name=\"t.z64\" size=\"8388608\" crc=\"12345679\" "
               "serial=\"NTWE\"/></game>\n"
               "<game name=\"Two (USA) (Rev 1)\"><rom name=\"t1.z64\" size=\"8388608\" crc=\"1234567a\" "
               "serial=\"NTWE\"/></game>\n</datafile>\n");
    file.close();
    DatCatalogue dat;
    QString error;
    ASSERT_TRUE(dat_import(file.fileName(), &dat, &error)) << error.toStdString();

    const std::vector<uint8_t> mario = header_with(0x635A2BFF, 0x8B022326, "NSME");
    EXPECT_EQ(dump_name_propose(mario.data(), mario.size()), "Super Mario 64 (USA) [newer name].n64");
    const std::vector<uint8_t> zeta = header_with(0x12345678, 0x9ABCDEF0, "NZZJ");
    EXPECT_EQ(dump_name_propose(zeta.data(), zeta.size()), "Zeta_ Game (Japan).n64");
    const std::vector<uint8_t> two = header_with(0x12345678, 0x9ABCDEF0, "NTWE");
    EXPECT_EQ(dump_name_propose(two.data(), two.size()), "cartridge NTWE.n64") << "two revisions share the code";
    ASSERT_TRUE(dat_remove(&error));
    EXPECT_EQ(dump_name_propose(mario.data(), mario.size()), "Super Mario 64 (USA).n64");
}
