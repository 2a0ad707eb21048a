// The ROM dump with the emulator's device model in process and the shipped
// mapper script: the second read and what it finds, the imported DAT in
// the verdict, and the report beside the image.

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "cartinfo/dat_catalogue.h"
#include "cartinfo/image_digest.h"
#include "model_platform.h"
#include "ops/famicom_thread.h"
#include "ops/second_read.h"

namespace {

const int32_t ROM_SIZE = 16 << 20; // more than one 12 MiB transfer: the window is used twice

std::vector<uint8_t> rom_image()
{
    std::vector<uint8_t> rom(ROM_SIZE);
    uint32_t x = 7;
    for (uint8_t &b : rom) {
        x = x * 1103515245u + 12345u;
        b = uint8_t(x >> 16);
    }
    rom[0] = 0x80;
    rom[1] = 0x37;
    return rom;
}

// The second read's owner: keeps what it is told.
struct OwnerJob : ScriptJob {
    std::vector<std::string> lines;
    int lastDone = 0, lastTotal = 0;
    std::string scriptFile() const override { return N64_MAPPER_SOURCE; }
    void logText(const char *text) override { lines.push_back(text); }
    void logLine(const std::string &text) override { lines.push_back(text); }
    void progress(int done, int total) override
    {
        lastDone = done;
        lastTotal = total;
    }
    void scriptVmSet(HSQUIRRELVM) override {}
    bool cancelPending() const override { return false; }
};

struct Result {
    int err = -1;
    QStringList lines;
};

Result worker_run(FamicomThread &worker)
{
    Result result;
    QObject::connect(&worker, &FamicomThread::log, &worker, [&](const QString &t) { result.lines << t; },
                     Qt::DirectConnection);
    QObject::connect(&worker, &FamicomThread::error, &worker, [&](int e) { result.err = e; }, Qt::DirectConnection);
    worker.start();
    worker.wait();
    return result;
}

QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

} // namespace

// The first read as the worker holds it, with bytes changed where a flipped
// bit would have changed them; the second read from a clean device finds
// exactly those, across the window's reuse.
TEST(SecondRead, CountsTheDifferencesAndFindsTheFirst)
{
    const std::vector<uint8_t> rom = rom_image();
    const struct {
        const char *name;
        std::vector<int32_t> changed;
    } rows[] = {
        {"agrees", {}},
        {"first byte", {0}},
        {"in the second transfer, and the last byte", {0xC00000 + 5, 0xC00000 + 6, ROM_SIZE - 1}},
        {"at the end of the first window", {0xBFFFFF, 0x123}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        emu::DeviceConfig config;
        config.rom = rom;
        emu::DeviceModel model(config);
        ASSERT_TRUE(ModelPlatform::install(model));
        ASSERT_TRUE(find_device("c:"));
        ASSERT_NE(init_cartridge(), 0);
        std::vector<uint8_t> first = rom;
        for (int32_t at : row.changed)
            first[size_t(at)] ^= 0x10;
        OwnerJob owner;
        SecondRead again(owner, first.data(), ROM_SIZE);
        EXPECT_TRUE(again.run());
        ModelPlatform::uninstall();
        EXPECT_EQ(again.differingBytes(), int64_t(row.changed.size()));
        const int64_t firstAt =
            row.changed.empty() ? -1 : *std::min_element(row.changed.begin(), row.changed.end());
        EXPECT_EQ(again.firstDifference(), firstAt);
        EXPECT_EQ(owner.lastDone, 2 * ROM_SIZE) << "the second half of both reads";
        EXPECT_EQ(owner.lastTotal, ROM_SIZE);
    }
}

class RomDump : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qputenv("XDG_DATA_HOME", dir.filePath("data").toLocal8Bit());
    }
    // prepare sees the worker before it starts (a test's own connections).
    Result dump(const emu::DeviceConfig &config, bool verify, bool report,
                const std::function<void(FamicomThread &)> &prepare = {})
    {
        emu::DeviceModel model(config);
        EXPECT_TRUE(ModelPlatform::install(model));
        FamicomThread worker;
        worker.scriptPath = QStringLiteral(N64_MAPPER_SOURCE);
        worker.filePath = path;
        worker.mode = OP_DUMP_ROM;
        worker.romSize = ROM_SIZE;
        worker.verify = verify;
        worker.report = report;
        if (prepare)
            prepare(worker);
        const Result result = worker_run(worker);
        ModelPlatform::uninstall();
        return result;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("game.n64");
};

// Read twice from a clean device: the image, the rate of both reads, the
// imported DAT's name in the verdict and the report beside the image.
TEST_F(RomDump, ReadTwiceAgreesAndReports)
{
    emu::DeviceConfig config;
    config.rom = rom_image();
    const ImageDigest digest = image_digest(config.rom.data(), config.rom.size());
    QFile datFile(dir.filePath("new.dat"));
    ASSERT_TRUE(datFile.open(QIODevice::WriteOnly));
    datFile.write(QStringLiteral("<datafile><game name=\"Test Image (USA)\"><rom name=\"t.z64\" size=\"%1\" "
                                 "crc=\"%2\" sha1=\"%3\"/></game></datafile>\n")
                      .arg(ROM_SIZE)
                      .arg(digest.crc32, 8, 16, QLatin1Char('0'))
                      .arg(hex(digest.sha1))
                      .toUtf8());
    datFile.close();
    DatCatalogue dat;
    QString error;
    ASSERT_TRUE(dat_import(datFile.fileName(), &dat, &error)) << error.toStdString();

    const Result result = dump(config, true, true);
    ASSERT_EQ(result.err, 1) << result.lines.join('\n').toStdString();
    QFile image(path);
    ASSERT_TRUE(image.open(QIODevice::ReadOnly));
    EXPECT_TRUE(image.readAll() == QByteArray(reinterpret_cast<const char *>(config.rom.data()), ROM_SIZE));
    const QStringList wanted = {
        "Second read agrees.",
        QStringLiteral("CRC32 %1  MD5 %2  SHA-1 %3  SHA-256 %4")
            .arg(QStringLiteral("%1").arg(digest.crc32, 8, 16, QLatin1Char('0')).toUpper(), hex(digest.md5),
                 hex(digest.sha1), hex(digest.sha256)),
        "Known-good dump: Test Image (USA) (imported DAT, 1 entries)",
        "Report: " + path + ".txt",
    };
    for (const QString &line : wanted)
        EXPECT_TRUE(result.lines.contains(line)) << line.toStdString() << "\n" << result.lines.join('\n').toStdString();
    EXPECT_EQ(result.lines.filter(QRegularExpression(QStringLiteral("^Read %1 bytes in ").arg(2 * ROM_SIZE))).size(), 1)
        << "the rate line counts both reads";

    QFile report(path + ".txt");
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(report.readAll()).split('\n', Qt::SkipEmptyParts);
    QStringList keys;
    for (const QString &line : lines)
        keys << line.section(QStringLiteral(": "), 0, 0);
    EXPECT_EQ(keys, QStringList({"tool", "tool version", "date", "image", "byte order", "device label",
                                 "device firmware", "rom size", "crc32", "md5", "sha1", "sha256", "header title",
                                 "game code", "region", "revision", "cic", "header checksum", "catalogue verdict",
                                 "catalogue", "catalogue name", "warnings", "second read"}));
    for (const QString &line : {QStringLiteral("image: game.n64"), QStringLiteral("device label: N64DUMPER"),
                                QStringLiteral("device firmware: N64_PCB03_FW300"),
                                QStringLiteral("rom size: %1").arg(ROM_SIZE), "sha256: " + hex(digest.sha256),
                                QStringLiteral("catalogue verdict: known-good"),
                                QStringLiteral("catalogue: imported DAT, 1 entries"),
                                QStringLiteral("catalogue name: Test Image (USA)"), QStringLiteral("second read: agrees")})
        EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\n" << lines.join('\n').toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^date: \\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ$"))
                    .match(lines.value(2))
                    .hasMatch())
        << lines.value(2).toStdString();
}

// Bit errors on the device: the two reads differ, the dump fails and
// neither the image nor a report is written; an earlier file stays.
TEST_F(RomDump, ReadTwiceOnFlippingBitsWritesNothing)
{
    emu::DeviceConfig config;
    config.rom = rom_image();
    config.bit_flips = 1 << 20;
    config.bit_flip_seed = 3;
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier dump");
    }
    const Result result = dump(config, true, true);
    EXPECT_EQ(result.err, 0);
    const QRegularExpression differs(
        QStringLiteral("^Second read differs in (\\d+) bytes, first at 0x([0-9A-F]+): clean the contacts and dump again\\.$"));
    const QStringList found = result.lines.filter(differs);
    ASSERT_EQ(found.size(), 1) << result.lines.join('\n').toStdString();
    const QRegularExpressionMatch match = differs.match(found.front());
    // One flipped bit in each MiB of either read: 16 to 34 bytes, the first within the first MiB or two.
    EXPECT_GE(match.captured(1).toInt(), 16);
    EXPECT_LE(match.captured(1).toInt(), 34);
    EXPECT_LT(match.captured(2).toLongLong(nullptr, 16), 2 << 20);
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("an earlier dump"));
    EXPECT_FALSE(QFile::exists(path + ".txt"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"game.n64"})) << "no temporary file left";

    // Read once, the same device's flips go unseen: a single read cannot tell.
    EXPECT_EQ(dump(config, false, false).err, 1);
}

// Cancelled during the second read: nothing is written.
TEST_F(RomDump, CancelDuringTheSecondReadWritesNothing)
{
    emu::DeviceConfig config;
    config.rom = rom_image();
    int starts = 0;
    const Result result = dump(config, true, true, [&](FamicomThread &worker) {
        QObject::connect(&worker, &FamicomThread::log, &worker, [&](const QString &line) {
            if (line == QLatin1String("Start dump rom...") && ++starts == 2)
                worker.canceled();
        }, Qt::DirectConnection);
    });
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(result.err, 0);
    EXPECT_TRUE(result.lines.contains("Operation cancelled.")) << result.lines.join('\n').toStdString();
    EXPECT_FALSE(result.lines.contains("Second read agrees."));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty()) << "no image, no temporary file";
}
