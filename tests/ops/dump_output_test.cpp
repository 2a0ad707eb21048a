// A dump written to its file behind the reads: the whole image once
// committed, whatever the steps reported, and nothing at the path (or the
// old file as it was) until then or when the dump is given up.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

#include "test_image.h"
#include "ops/dump_output.h"

namespace {

QByteArray file_bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

QByteArray bytes_of(const std::vector<uint8_t> &image)
{
    return QByteArray(reinterpret_cast<const char *>(image.data()), int(image.size()));
}

} // namespace

TEST(DumpOutput, CommitStoresTheWholeImageInAnySteps)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::vector<uint8_t> image = image_new(3 << 20);
    const std::vector<std::vector<size_t>> steps = {
        {3 << 20},                                 // one transfer
        {1 << 20, 2 << 20, 3 << 20},               // pieces, as the mapper reads them
        {0, 4096, 4096, 1000, 3 << 20, 3 << 20},   // repeated and smaller ends are ignored
        {1 << 20},                                 // the rest filled but never reported
        {},                                        // nothing reported at all
    };
    for (size_t row = 0; row < steps.size(); ++row) {
        SCOPED_TRACE(row);
        const QString path = dir.filePath(QStringLiteral("rom%1.z64").arg(row));
        {
            QFile old(path); // an earlier dump of the same name is replaced
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        DumpOutput output(path, image.data());
        ASSERT_TRUE(output.isOpen());
        for (size_t end : steps[row])
            output.filled(end);
        EXPECT_EQ(file_bytes(path), QByteArray("old")); // not before the commit
        QString why;
        EXPECT_TRUE(output.commit(image.size(), &why)) << why.toStdString();
        EXPECT_TRUE(file_bytes(path) == bytes_of(image));
    }
    // No temporary files left beside the images.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), int(steps.size()));
}

// A failed or cancelled dump: the writer goes without a commit, wherever it
// was, and leaves the path as it found it; a file that cannot be made is
// told at once and again by the commit, with nothing created.
TEST(DumpOutput, GivenUpOrUnwritableDumpLeavesThePathAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::vector<uint8_t> image = image_new(8 << 20);
    for (size_t filled : {size_t(0), size_t(1) << 16, size_t(8) << 20}) {
        SCOPED_TRACE(filled);
        const QString fresh = dir.filePath(QStringLiteral("fresh.z64"));
        const QString kept = dir.filePath(QStringLiteral("kept.z64"));
        {
            QFile old(kept);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        {
            DumpOutput a(fresh, image.data());
            DumpOutput b(kept, image.data());
            a.filled(filled);
            b.filled(filled);
        }
        EXPECT_FALSE(QFile::exists(fresh));
        EXPECT_EQ(file_bytes(kept), QByteArray("old"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.z64")});
    }

    const QString nowhere = dir.filePath(QStringLiteral("no such folder/rom.z64"));
    DumpOutput output(nowhere, image.data());
    EXPECT_FALSE(output.isOpen());
    output.filled(image.size());
    QString why;
    EXPECT_FALSE(output.commit(image.size(), &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(QFile::exists(nowhere));
}
