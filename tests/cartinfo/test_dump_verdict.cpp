// The verdict on a finished dump, judged against a catalogue of its own.

#include "dump_verdict.h"
#include "gamedb.h"
#include "rom_files.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <vector>

namespace {

// Builds the catalogue row that fits an image: its size, the two big-endian header words at 0x10
// and 0x14 that serve as the lookup key, and the CRC32 of every byte. The tests therefore follow
// the ROM files they load and hold no checksums of their own.
GameEntry row_for(const std::vector<uint8_t> &rom, const char *title)
{
    const uint32_t crc = uint32_t(crc32(0L, rom.data(), uInt(rom.size())));
    return GameEntry{uint32_t(rom.size()), rom_be32(rom, 0x10), rom_be32(rom, 0x14), crc, 0x4E454D45, title, 0, 0, "",
                     "", "", "", ""};
}

// What the bus shows past the end of a ROM: each 16-bit word is the low half
// of its own address.
std::vector<uint8_t> with_open_bus(std::vector<uint8_t> rom, size_t size)
{
    // The loop writes the high byte first and drops address bits above 16, so offset 0x112346
    // gives the bytes 23 46. It expects even sizes, as each step adds a whole word.
    for (size_t i = rom.size(); i < size; i += 2) {
        rom.push_back(uint8_t(i >> 8));
        rom.push_back(uint8_t(i));
    }
    return rom;
}

std::vector<uint8_t> mirrored(std::vector<uint8_t> rom)
{
    rom.insert(rom.end(), rom.begin(), rom.end());
    return rom;
}

// Returns the text lines alone, with the checksum line first. An empty table is passed with a
// count of 0.
QStringList verdict(const std::vector<uint8_t> &image, const std::vector<GameEntry> &table)
{
    return dump_verdict(image.data(), image.size(), table.data(), table.size());
}

} // namespace

TEST(DumpVerdict, ChecksumLineUsesStandardVectors)
{
    const std::vector<uint8_t> abc = {'a', 'b', 'c'};
    // value(0) gives an empty string when the list has no lines, so a missing verdict fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(verdict(abc, {}).value(0),
              "CRC32 352441C2  MD5 900150983cd24fb0d6963f7d28e17f72  SHA-1 a9993e364706816aba3e25717850c26c9cd0d89d  "
              "SHA-256 ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(DumpVerdict, JudgesGoodBadAndOversizedDumps)
{
    const std::vector<uint8_t> good = rom_file("cic6102.z64");
    const size_t kb = good.size() / 1024;
    std::vector<uint8_t> corrupt = good;
    // Flips one bit past the boot code but inside the 1 MiB the header checksum covers. The CRC32
    // and the header checksum both stop matching, while the key and the size still fit the row.
    corrupt[0x12345] ^= 0x40;
    const GameEntry row = row_for(good, "Test Cartridge (USA)");
    // The matching row is second, so a lookup that just took the first row would name the wrong
    // title.
    const std::vector<GameEntry> table = {row_for(rom_file("cic6105.z64"), "Other (Japan)"), row};
    const QString sizeWarning = QString("Warning: the catalogue lists a ROM size of %1 KB for this cartridge; the "
                                        "dump is %2 KB.")
                                    .arg(kb)
                                    .arg(2 * kb);
    const QString tooShort = "Header checksum not checked: the dump ends inside the area it covers; the ROM size "
                             "chosen was too small.";
    // Only %1 is filled here. The %2 left over is the lowest marker, so a later arg(256) sets the
    // dump's size.
    const QString listedSize =
        QString("Warning: the catalogue lists a ROM size of %1 KB for this cartridge; the dump is %2 KB.").arg(kb);
    // For an image with extra data behind a good ROM: the CRC32 of the whole image misses, but
    // that of the first bytes, as many as the row lists, matches.
    const QString prefixGood = QString("Known-good dump in the first %1 bytes: Test Cartridge (USA) (built-in catalogue)").arg(good.size());

    // In the doubled images the second half is surplus, so the last quarter is too. With a ROM of
    // N bytes mirrored, bytes 1.5N to 2N repeat 0.5N to N. Both cuts end inside the checksum area,
    // which runs from 0x1000 to 0x101000; the 0x800 one ends even within the boot code and counts
    // as 2 KB.
    const struct {
        const char *name;
        std::vector<uint8_t> image;
        QStringList lines; // after the checksum line
        const char *summary; // the worst finding, for the line that names the file
    } rows[] = {
        {"known good", good, {"Known-good dump: Test Cartridge (USA) (built-in catalogue)", "Header checksum OK (CIC 6102)."},
         "a known-good dump of Test Cartridge (USA)."},
        {"corrupted", corrupt, {"CRC32 not found in the catalogue.", "Header checksum mismatch: the dump is probably bad."},
         "header checksum mismatch, see above."},
        {"PAL chip", rom_file("cic7101.z64"), {"CRC32 not found in the catalogue.", "Header checksum OK (CIC 7101)."},
         "header checksum OK; not in the catalogue."},
        {"twice the size, open bus",
         with_open_bus(good, 2 * good.size()),
         {prefixGood, "Header checksum OK (CIC 6102).", sizeWarning,
          "Warning: the last quarter of the image is open bus: the ROM size chosen was too big."},
         "the ROM size chosen looks wrong, see above."},
        {"twice the size, mirrored",
         mirrored(good),
         {prefixGood, "Header checksum OK (CIC 6102).", sizeWarning,
          "Warning: the last quarter of the image mirrors its first half: the ROM size chosen was too big."},
         "the ROM size chosen looks wrong, see above."},
        {"cut short at 256 KiB",
         std::vector<uint8_t>(good.begin(), good.begin() + 0x40000),
         {"CRC32 not found in the catalogue.", tooShort, listedSize.arg(256)},
         "the ROM size chosen looks wrong, see above."},
        {"shorter than the boot code",
         std::vector<uint8_t>(good.begin(), good.begin() + 0x800),
         {"CRC32 not found in the catalogue.", tooShort, listedSize.arg(2)},
         "the ROM size chosen looks wrong, see above."},
        {"unknown boot code",
         std::vector<uint8_t>(0x2000, 0),
         {"CRC32 not found in the catalogue.", "Header checksum not checked: the boot code matches no known CIC."},
         "header checksum not checked, see above."},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        // dump_judge is called directly, as lines and summary must come from one and the same
        // judgement.
        const DumpVerdict judged = dump_judge(r.image.data(), r.image.size(),
                                              image_digest(r.image.data(), r.image.size()), table.data(), table.size(),
                                              nullptr);
        QStringList lines = judged.lines();
        // takeFirst needs a list that is not empty, so this has to stop the test first.
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.takeFirst().startsWith("CRC32 "));
        EXPECT_EQ(lines, r.lines);
        EXPECT_EQ(judged.summary(), r.summary);
    }
}

TEST(DumpVerdict, RowsSharingTheKeyWithOtherSizes)
{
    // A re-release with the same header key and another size comes first.
    const std::vector<uint8_t> good = rom_file("cic6102.z64");
    GameEntry rerelease = row_for(good, "Test Cartridge (USA) (Re-release)");
    // The key stays that of the good image, while size and CRC32 are changed so that this row can
    // match neither.
    rerelease.romSize *= 2;
    rerelease.checksum ^= 1;
    // With the re-release in front, a lookup that stopped at the first row with the key would miss
    // the good dump and warn about the size of the bad one.
    const std::vector<GameEntry> table = {rerelease, row_for(good, "Test Cartridge (USA)")};
    std::vector<uint8_t> corrupt = good;
    corrupt[0x12345] ^= 0x40;

    const struct {
        const char *name;
        std::vector<uint8_t> image;
        QStringList lines; // after the checksum line
    } rows[] = {
        {"known by the later row", good, {"Known-good dump: Test Cartridge (USA) (built-in catalogue)", "Header checksum OK (CIC 6102)."}},
        // Bad, but of a size one of the key's rows lists: no size warning.
        {"bad at a listed size",
         corrupt,
         {"CRC32 not found in the catalogue.", "Header checksum mismatch: the dump is probably bad."}},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        QStringList lines = verdict(r.image, table);
        // Drops the checksum line, which differs per image and has its own test.
        lines.removeFirst();
        EXPECT_EQ(lines, r.lines);
    }
}
