// An imported DAT: parsing with the line of the first fault, its part in the
// dump verdict before the built-in catalogue, and the stored copy.

#include "dat_catalogue.h"
#include "dump_verdict.h"
#include "gamedb.h"
#include "rom_files.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Gives two lower-case digits per byte, so a 16-byte MD5 becomes 32 characters and a 20-byte SHA-1
// becomes 40.
QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

// A DAT of the given <game> elements, as the preservation groups write it.
QByteArray dat_of(const QString &games)
{
    return QStringLiteral("<?xml version=\"1.0\"?>\n"
                          "<!DOCTYPE datafile PUBLIC \"-//Logiqx//DTD ROM Management Datafile//EN\" "
                          "\"http://www.logiqx.com/Dats/datafile.dtd\">\n"
                          "<datafile>\n"
                          "\t<header>\n\t\t<name>Test - Nintendo 64 (BigEndian)</name>\n"
                          "\t\t<description>Test DAT</description>\n\t\t<version>20270101</version>\n\t</header>\n")
               .toUtf8() +
           games.toUtf8() + "</datafile>\n";
}

// Takes size and checksums from the image itself, so the entry matches exactly that image. The
// extra text lands directly behind the closing quote of sha1 and must therefore begin with a
// space, as in ' serial="NEME"'.
QString game_of(const QString &name, const std::vector<uint8_t> &rom, const QString &extra = QString())
{
    const ImageDigest d = image_digest(rom.data(), rom.size());
    // The CRC is padded with zeros to eight digits, since the parser refuses a shorter one: 0x1234
    // is written as 00001234.
    return QStringLiteral("\t<game name=\"%1\">\n\t\t<description>%1</description>\n"
                          "\t\t<rom name=\"%1.z64\" size=\"%2\" crc=\"%3\" md5=\"%4\" sha1=\"%5\"%6/>\n\t</game>\n")
        .arg(name)
        .arg(rom.size())
        .arg(d.crc32, 8, 16, QLatin1Char('0'))
        .arg(hex(d.md5), hex(d.sha1), extra);
}

// Judges an image with digests computed over all its bytes. A null dat stands for no import, and
// the default empty table leaves the built-in catalogue without entries, so a match can then come
// only from the DAT.
DumpVerdict judged(const std::vector<uint8_t> &image, const DatCatalogue *dat,
                   const std::vector<GameEntry> &table = {})
{
    return dump_judge(image.data(), image.size(), image_digest(image.data(), image.size()), table.data(),
                      table.size(), dat);
}

} // namespace

TEST(DatCatalogue, JudgesBeforeTheBuiltInCatalogue)
{
    const std::vector<uint8_t> good = rom_file("cic6102.z64");
    const std::vector<uint8_t> other = rom_file("cic6105.z64");
    DatCatalogue dat;
    QString error;
    // The wanted game is put second, so a match has to get past an entry that does not fit, and
    // entries[1] below is the one for this image.
    ASSERT_TRUE(dat_parse(dat_of(game_of("Other (Japan)", other) + game_of("Test Cartridge (USA)", good)), &dat, &error))
        << error.toStdString();
    EXPECT_EQ(dat.name, "Test - Nintendo 64 (BigEndian)");
    EXPECT_EQ(dat.version, "20270101");
    ASSERT_EQ(dat.entries.size(), 2);

    // The built-in catalogue knows the same image under another name: the DAT's wins.
    const GameEntry row{uint32_t(good.size()), 0, 0, image_crc32(good.data(), good.size()), 0, "Old Name (U)", 0, 0,
                        "", "", "", "", ""};
    const DumpVerdict known = judged(good, &dat, {row});
    // The count in brackets is the number of entries in the DAT, not the number that matched.
    EXPECT_EQ(known.catalogueLine, "Known-good dump: Test Cartridge (USA) (imported DAT, 2 entries)");
    EXPECT_EQ(known.catalogueSource, "imported DAT, 2 entries");
    // Without a DAT the same row does match, which shows that it was a real rival in the check
    // above.
    EXPECT_EQ(judged(good, nullptr, {row}).catalogueLine, "Known-good dump: Old Name (U) (built-in catalogue)");

    // Same CRC32 and size but another SHA-1 in the DAT: not that image.
    DatCatalogue forged = dat;
    // Flipping the lowest bit of one byte is enough to break the match, while size, CRC32 and MD5
    // still agree.
    forged.entries[1].sha1[0] = char(forged.entries[1].sha1[0] ^ 1);
    EXPECT_EQ(judged(good, &forged).catalogueLine,
              "CRC32 not found in the imported DAT (2 entries) or the built-in catalogue.");

    // Dumped at twice its size: the DAT's image is the start of the dump.
    std::vector<uint8_t> twice = good;
    // The second copy is read from good, not from twice, because growing a vector can invalidate
    // iterators into itself.
    twice.insert(twice.end(), good.begin(), good.end());
    EXPECT_EQ(judged(twice, &dat).catalogueLine,
              QString("Known-good dump in the first %1 bytes: Test Cartridge (USA) (imported DAT, 2 entries)")
                  .arg(good.size()));
}

// The DAT names the cartridge by its game code with another size: the size
// chosen was wrong, whether too small or too large.
TEST(DatCatalogue, SizeMismatchByGameCode)
{
    const std::vector<uint8_t> good = rom_file("cic6102.z64"); // game code NEME
    std::vector<uint8_t> larger = good;
    // Only the tail is filled, so the header with its game code stays the same while size and
    // checksums differ. That leaves the code as the link between the two images.
    larger.resize(good.size() * 2, 0xA5);
    DatCatalogue dat;
    QString error;
    ASSERT_TRUE(dat_parse(dat_of(game_of("Big Cartridge (USA)", larger, " serial=\"NEME\"")), &dat, &error))
        << error.toStdString();
    // The dump is half the listed size. No checksum matches, so the not-found line stays and the
    // size warning is added beside it.
    const DumpVerdict cut = judged(good, &dat);
    EXPECT_EQ(cut.catalogueLine, "CRC32 not found in the imported DAT (1 entries) or the built-in catalogue.");
    EXPECT_EQ(cut.warnings,
              QStringList{QString("Warning: the imported DAT lists a ROM size of %1 KB for this cartridge (Big "
                                  "Cartridge (USA)); the dump is %2 KB.")
                              .arg(larger.size() / 1024)
                              .arg(good.size() / 1024)});
    EXPECT_TRUE(judged(larger, &dat).warnings.isEmpty()) << "the right size, no warning";
}

TEST(DatCatalogue, RefusedWithTheLineOfTheFault)
{
    const std::vector<uint8_t> rom(1024, 7);
    const QString good = game_of("A (USA)", rom);
    const struct {
        const char *name;
        QByteArray file;
        const char *error;
    } rows[] = {
        {"unclosed element", dat_of(good + "\t<game name=\"B\">\n\t\t<rom name=\"b\" size=\"1\" crc=\"00000000\"/>\n"),
         "line 15: Opening and ending tag mismatch"},
        {"bad attribute quoting", dat_of("\t<game name=\"B\">\n\t\t<rom name=b size=\"1\"/>\n\t</game>\n"), "line 10: "},
        {"size not a number", dat_of("\t<game name=\"B\">\n\t\t<rom name=\"b\" size=\"ten\" crc=\"00000000\"/>\n\t</game>\n"),
         "line 10: the ROM \"b\" has no valid size"},
        {"crc too short", dat_of("\t<game name=\"B\">\n\t\t<rom name=\"b\" size=\"8\" crc=\"123\"/>\n\t</game>\n"),
         "line 10: the ROM \"b\" has no valid crc"},
        {"sha1 not hex", dat_of("\t<game name=\"B\">\n\n\t\t<rom name=\"b\" size=\"8\" crc=\"12345678\" sha1=\"" +
                                QString(40, QLatin1Char('g')) + "\"/>\n\t</game>\n"),
         "line 11: the ROM \"b\" has a bad sha1"},
        {"game without a name", dat_of("\t<game>\n\t</game>\n"), "line 9: a game without a name"},
        {"no ROM entries", dat_of(""), "line 10: not a DAT of ROMs"},
        {"another XML document", "<?xml version=\"1.0\"?>\n<html>\n<body/>\n</html>\n",
         "line 2: not a DAT: the file's element is <html>, not <datafile>"},
        {"not XML at all", QByteArray("\x80\x37\x12\x40\x00\x00\x00\x0f", 8), "line 1: "},
        {"empty file", QByteArray(), "line 1: "},
        {"text after the document", dat_of(good) + "junk\n", "line 14: Extra content"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        DatCatalogue dat;
        // A marker that must survive: a failed parse leaves the caller's catalogue as it was, even
        // when a valid game came before the fault.
        dat.name = "unchanged";
        QString error;
        EXPECT_FALSE(dat_parse(row.file, &dat, &error));
        EXPECT_TRUE(error.startsWith(QLatin1String(row.error))) << "got: " << error.toStdString();
        EXPECT_EQ(dat.name, "unchanged");
    }
    // A ROM the DAT marks as never dumped has no checksums and is left out.
    DatCatalogue dat;
    QString error;
    // The missing crc would be refused in an ordinary entry; the nodump status is what lets the
    // file through.
    ASSERT_TRUE(dat_parse(dat_of(good + "\t<game name=\"B\">\n\t\t<rom name=\"b\" size=\"8\" status=\"nodump\"/>\n"
                                        "\t</game>\n"),
                          &dat, &error))
        << error.toStdString();
    EXPECT_EQ(dat.entries.size(), 1);
}

// The stored copy in the user's data folder: a refused import keeps the
// previous one, remove drops it.
TEST(DatCatalogue, ImportKeepsThePreviousOnFailure)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // Has to be set before the first load, import or remove, so that the stored copy lands in the
    // temporary folder and not in the user's own data.
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    // EXPECT is used because a fatal ASSERT returns without a value, which a lambda returning the
    // path cannot do. The file is closed when the lambda ends, before anything reads it.
    const auto write = [&](const char *name, const QByteArray &bytes) {
        QFile file(home.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const std::vector<uint8_t> rom(1024, 7);
    const QString first = write("first.dat", dat_of(game_of("A (USA)", rom)));
    // Holds a complete game B before the fault, so a partial import would show up as B in the
    // final load.
    const QString broken = write("broken.dat", dat_of(game_of("B (USA)", rom) + "<game"));

    DatCatalogue dat;
    QString error;
    // Loading with nothing stored returns false with an empty error, whereas removing with nothing
    // stored does give a message. Callers must look at the text to tell absence from failure.
    EXPECT_FALSE(dat_load(&dat, &error));
    EXPECT_TRUE(error.isEmpty()) << "none imported is no error";
    EXPECT_FALSE(dat_remove(&error));
    EXPECT_EQ(error, "No DAT is imported.");

    ASSERT_TRUE(dat_import(first, &dat, &error)) << error.toStdString();
    EXPECT_TRUE(dat_stored_path().startsWith(home.path()));
    EXPECT_FALSE(dat_import(broken, &dat, &error));
    EXPECT_TRUE(error.startsWith(broken + ": line ")) << error.toStdString();
    EXPECT_FALSE(dat_import(home.filePath("missing.dat"), &dat, &error));
    QFile huge(home.filePath("huge.dat")); // sparse: no DAT is this large, and it is not read
    // 65 << 20 is 68157440 bytes, or 65 MiB.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(65 << 20));
    huge.close();
    EXPECT_FALSE(dat_import(huge.fileName(), &dat, &error));
    EXPECT_TRUE(error.contains("is too large for a DAT")) << error.toStdString();

    // A fresh object, so the entry found can only have come from the stored copy, after three
    // refused imports.
    DatCatalogue loaded;
    ASSERT_TRUE(dat_load(&loaded, &error)) << error.toStdString();
    ASSERT_EQ(loaded.entries.size(), 1);
    EXPECT_EQ(loaded.entries[0].game, "A (USA)");

    EXPECT_TRUE(dat_remove(&error)) << error.toStdString();
    EXPECT_FALSE(dat_load(&loaded, &error));
    EXPECT_FALSE(QFile::exists(dat_stored_path()));
}
