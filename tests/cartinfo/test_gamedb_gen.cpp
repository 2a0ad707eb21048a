// The catalogue generator on a small fixture of the five source files.

#include "catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

std::string fixture(const std::string &name)
{
    std::ifstream in(std::string(GAMEDB_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream os;
    os << in.rdbuf();
    return os.str();
}

gamedb::SourceTexts fixture_sources()
{
    gamedb::SourceTexts s;
    s.nointro = fixture("nointro.dat");
    s.romCatalog = fixture("rom-catalog.ini");
    s.publisher = fixture("publisher.dat");
    s.releaseYear = fixture("releaseyear.dat");
    s.serial = fixture("serial.dat");
    return s;
}

gamedb::Catalogue build(const gamedb::SourceTexts &sources)
{
    gamedb::Catalogue cat;
    std::string error;
    EXPECT_TRUE(gamedb::catalogue_build(sources, cat, &error)) << error;
    return cat;
}

// The same DAT with its game entries in reverse order.
std::string reversed_games(const std::string &dat)
{
    std::vector<std::string> parts;
    size_t pos = dat.find("\ngame (");
    const std::string head = dat.substr(0, pos + 1);
    while (pos != std::string::npos) {
        size_t next = dat.find("\ngame (", pos + 1);
        parts.push_back(dat.substr(pos + 1, next == std::string::npos ? std::string::npos : next - pos));
        pos = next;
    }
    std::reverse(parts.begin(), parts.end());
    std::string out = head;
    for (std::string &p : parts) {
        if (p.back() != '\n')
            p += '\n';
        out += p;
    }
    return out;
}

} // namespace

TEST(GamedbGenerator, JoinsFiltersAndOrdersTheRows)
{
    struct Expected {
        const char *title;
        uint32_t romSize, crc1, crc2, checksum, gameCode;
        int eepType, ramSize;
        const char *year, *publisher, *serial;
    };
    // Row order is the lookup order: the Delta Ball group shares one key, so
    // the USA cartridge leads it and the re-release comes last.
    const Expected expected[] = {
        // RefMD5 entry: key of its own, save type of the entry it names; the
        // serial joined by name names another game code and is dropped.
        {"Alpha Racer (Europe)", 8388608, 0x2234ABCD, 0x5678EF02, 0x11111111, 0x4E415250, 1, 512, "", "", ""},
        // Name-joined: earliest year, first publisher, full serial.
        {"Alpha Racer (USA)", 8388608, 0x1234ABCD, 0x5678EF01, 0x22222222, 0x4E415245, 1, 512, "1997",
         "Soci\xC3\xA9t\xC3\xA9 Alpha", "NUS-NARE-USA"},
        // Save type missing: taken from the USA release of the same game;
        // serial found by its game code.
        {"Beta Quest (Japan)", 16777216, 0x30000001, 0x40000001, 0x55555555, 0x4E42514A, 0, 32768, "", "",
         "NUS-NBQJ-JPN"},
        {"Beta Quest (USA)", 16777216, 0x30000002, 0x40000002, 0x66666666, 0x4E425145, 0, 32768, "", "", ""},
        {"Delta Ball (USA)", 12582912, 0x50000000, 0x60000000, 0x88888888, 0, 2, 131072, "1999", "", ""},
        {"Delta Ball (Europe)", 12582912, 0x50000000, 0x60000000, 0x77777777, 0, 2, 131072, "", "", ""},
        {"Delta Ball (USA) (Limited Run Games)", 16777216, 0x50000000, 0x60000000, 0x99999999, 0, 2, 131072, "",
         "", ""},
        // Save type missing everywhere: marked unknown, not "no save memory".
        {"Gamma Golf (Japan)", 8388608, 0x90000000, 0xA0000000, 0xCCCCCCCC, 0, gamedb::EEP_TYPE_UNKNOWN, 0, "", "",
         ""},
        // Aftermarket cartridge: after every retail row; publisher joined by
        // the image name, year by the game name.
        {"Epsilon (World) (Aftermarket) (Unl)", 4194304, 0x70000000, 0x80000000, 0xAAAAAAAA, 0, 1, 2048, "2021",
         "Homebrew House", ""},
    };
    const gamedb::Catalogue cat = build(fixture_sources());
    ASSERT_EQ(cat.rows.size(), std::size(expected));
    for (size_t i = 0; i < cat.rows.size(); ++i) {
        const gamedb::CatalogueRow &r = cat.rows[i];
        const Expected &e = expected[i];
        SCOPED_TRACE(e.title);
        EXPECT_EQ(r.title, e.title);
        EXPECT_EQ(r.romSize, e.romSize);
        EXPECT_EQ(r.crc1, e.crc1);
        EXPECT_EQ(r.crc2, e.crc2);
        EXPECT_EQ(r.checksum, e.checksum);
        EXPECT_EQ(r.gameCode, e.gameCode);
        EXPECT_EQ(r.eepType, e.eepType);
        EXPECT_EQ(r.ramSize, e.ramSize);
        EXPECT_EQ(r.year, e.year);
        EXPECT_EQ(r.publisher, e.publisher);
        EXPECT_EQ(r.serial, e.serial);
        EXPECT_EQ(r.flashChip, "");
        EXPECT_EQ(r.altName, "");
    }
    // The prototype (sharing Alpha Racer's key), the homebrew image, the
    // byte-swapped copy and the image without a key are left out.
    int leftOut = 0;
    for (const auto &kv : cat.leftOut)
        leftOut += kv.second;
    EXPECT_EQ(leftOut, 4);
}

TEST(GamedbGenerator, TextFormIsStableAndIndependentOfInputOrder)
{
    const gamedb::SourceTexts sources = fixture_sources();
    gamedb::SourceTexts shuffled = sources;
    shuffled.nointro = reversed_games(sources.nointro);
    ASSERT_NE(shuffled.nointro, sources.nointro);

    const std::string tsv = gamedb::catalogue_format_tsv(build(sources).rows);
    EXPECT_EQ(gamedb::catalogue_format_tsv(build(shuffled).rows), tsv);
    EXPECT_NE(tsv.find("\n8388608\t0x1234ABCD\t0x5678EF01\t0x22222222\t0x4E415245\tAlpha Racer (USA)\t1\t512\t\t1997\t"
                       "Soci\xC3\xA9t\xC3\xA9 Alpha\t\tNUS-NARE-USA\n"),
              std::string::npos)
        << tsv;
}

TEST(GamedbGenerator, SummaryCountsKeysAndHiddenRows)
{
    const std::string summary = gamedb::catalogue_summary(build(fixture_sources()));
    for (const char *line : {"Rows: 9\n", "Distinct keys: 7\n", "Keys shared by several rows: 1, in 3 rows\n",
                             "Rows that can never be found: 2\n", "  12,582,912 (96 Mbit): 2\n",
                             "  2, 131,072 (FlashRAM): 3\n", "  (empty): 6\n",
                             "  taken from another region or revision of the game: 1\n",
                             "  3, 0 (unknown): 1\n", "  unknown, marked unknown: 1\n",
                             "Serials dropped, game code differs from the header's: 1\n",
                             "  NUS-NAXP-EUR for Alpha Racer (Europe)\n"})
        EXPECT_NE(summary.find(line), std::string::npos) << line << "\n" << summary;
}

TEST(GamedbGenerator, MalformedDatIsAnError)
{
    gamedb::SourceTexts sources = fixture_sources();
    sources.publisher = "game ( comment \"unterminated )\n";
    gamedb::Catalogue cat;
    std::string error;
    EXPECT_FALSE(gamedb::catalogue_build(sources, cat, &error));
    EXPECT_EQ(error, "publisher DAT: malformed DAT near line 1");
}
