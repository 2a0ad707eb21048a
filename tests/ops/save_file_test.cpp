/*
 * Runs saves through real files in a temporary directory: a save is stored, possibly into a file
 * that already holds others, and read back byte for byte. The refusal cases check the message and
 * then the disk, because a refused store must neither change an existing file nor leave a new one
 * behind.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "device/cart_types.h"
#include "ops/save_file.h"

namespace {

std::vector<uint8_t> filled(size_t size, uint8_t first)
{
    std::vector<uint8_t> v(size);
    for (size_t i = 0; i < size; ++i)
        v[i] = uint8_t(first + i);
    return v;
}

QByteArray file_bytes(const QString &path)
{
    QFile f(path);
    // The word stands in for a file that cannot be opened, so a vanished file does not compare
    // equal to an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
}

TEST(SaveFile, SrmOnDiskGathersTheSavesOfOneGame)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("game.srm");
    const std::vector<uint8_t> eeprom = filled(2048, 0x10);
    const std::vector<uint8_t> sram = filled(32768, 0x80);
    QString error;
    ASSERT_TRUE(save_file_store(path, SaveFormat::Srm, EEP_EEPROM, eeprom, &error)) << error.toStdString();
    ASSERT_TRUE(save_file_store(path, SaveFormat::Srm, EEP_SRAM, sram, &error)) << error.toStdString();
    // 0x48800 is the full .srm whatever was stored: 0x800 EEPROM, four paks of 0x8000, 0x8000 SRAM
    // and 0x20000 FlashRAM. The second store has to merge into the first, or the EEPROM comparison
    // below fails.
    EXPECT_EQ(QFile(path).size(), 0x48800);

    std::vector<uint8_t> back;
    ASSERT_TRUE(save_file_load(path, SaveFormat::Srm, EEP_EEPROM, 2048, &back, &error));
    EXPECT_EQ(back, eeprom);
    ASSERT_TRUE(save_file_load(path, SaveFormat::Srm, EEP_SRAM, 32768, &back, &error));
    EXPECT_EQ(back, sram);
}

TEST(SaveFile, RefusalsLeaveTheFileAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("notes.srm");
    {
        // The inner scope closes the file, so its bytes are on disk before the checks look at it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a save");
    }
    const QString foreign = path + ": The existing file is 10 bytes, not a .srm file of 296960 bytes; it is left as it is.";
    QString error;
    EXPECT_FALSE(save_file_store_check(path, SaveFormat::Srm, EEP_SRAM, 32768, &error)); // before a device read
    EXPECT_EQ(error, foreign);
    EXPECT_FALSE(save_file_store(path, SaveFormat::Srm, EEP_SRAM, filled(32768, 0), &error));
    EXPECT_EQ(error, foreign);
    EXPECT_EQ(file_bytes(path), QByteArray("not a save"));
    EXPECT_TRUE(save_file_store_check(dir.filePath("new.srm"), SaveFormat::Srm, EEP_SRAM, 32768, &error));
    EXPECT_FALSE(save_file_store_check(dir.filePath("new.sra"), SaveFormat::Sra, EEP_EEPROM, 512, &error));
    EXPECT_EQ(error, dir.filePath("new.sra") + ": A .sra file holds SRAM, not EEPROM.");
    EXPECT_FALSE(QFile::exists(dir.filePath("new.srm")) || QFile::exists(dir.filePath("new.sra")));

    std::vector<uint8_t> save;
    EXPECT_FALSE(save_file_load(dir.filePath("absent.sra"), SaveFormat::Sra, EEP_SRAM, 32768, &save, &error));
    // Just the start is compared, which leaves the reason after the colon free to differ between
    // systems.
    EXPECT_TRUE(error.startsWith("Could not open " + dir.filePath("absent.sra") + ": ")) << error.toStdString();
}

} // namespace
