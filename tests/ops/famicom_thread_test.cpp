// FamicomThread::run with the emulator's device model in process and the
// shipped mapper script: the mode narrowing, the refusals of sizes that do
// not fit the save type, and a script that leaves the buffer short.

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "model_platform.h"
#include "ops/famicom_thread.h"

namespace {

// Runs a FamicomThread once per table row against an in-process device model and checks its log,
// its result, the mode it ends in and the data it leaves. Each row installs its own model before
// the worker starts and uninstalls it after the worker has ended, because the platform hooks are
// shared by the whole process. The signals of a run are gathered in a Result, whose err starts at
// -1 so that a run that reports nothing differs from failure (0) and success (1).
struct Result {
    int err = -1;
    int errors = 0;
    QStringList lines;
};

// Runs the worker once and collects what it reported.
Result worker_run(FamicomThread &worker)
{
    Result result;
    // Direct connections run these lambdas in the emitting thread. The calling thread sits in
    // wait() without an event loop, so queued calls would not arrive before the result is
    // returned. No lock is needed, as result is read only after wait().
    QObject::connect(&worker, &FamicomThread::log, &worker, [&](const QString &t) { result.lines << t; },
                     Qt::DirectConnection);
    QObject::connect(&worker, &FamicomThread::error, &worker, [&](int e) {
        result.err = e;
        ++result.errors;
    }, Qt::DirectConnection);
    worker.start();
    worker.wait();
    return result;
}

TEST(FamicomThread, RunsTheOperationTheSettingsName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Qt on Linux takes the user's data folder from this variable, so data stored there by a run
    // lands in the temporary folder. It has to be set before the first worker starts.
    qputenv("XDG_DATA_HOME", dir.filePath("data").toLocal8Bit());
    const QString shortScript = dir.filePath("short.nut");
    {
        QFile f(shortScript);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Reads only half of the size it is asked for: 262144 / 2 = 131072, the count in the
        // message its row expects.
        f.write("function cpu_dump(d, s, t) { cpu_read(d, 0, s / 2); }");
    }

    struct Row {
        const char *name;
        emu::SaveType cartridge;
        OperationKind mode;
        int eepType;
        int ramSize;
        bool ok;
        // The worker narrows a general save mode by size, so OP_READ_SAVE with a 512-byte EEPROM
        // ends as OP_READ_EEPROM_512; a refused size leaves the mode as it was.
        OperationKind modeAfter;
        const char *line; // a log line the run must show, {path} standing for the file; "" for none
        bool mapper = true;
        const char *file = "file.bin"; // the output or input, in the test's folder
    } rows[] = {
        {"SRAM read", emu::SaveType::Sram, OP_READ_SAVE, EEP_SRAM, 32768, true, OP_READ_SAVE, "Dump save finish."},
        {"SRAM write", emu::SaveType::Sram, OP_WRITE_SAVE, EEP_SRAM, 32768, true, OP_WRITE_SAVE, "Read 32768 Bytes"},
        {"EEPROM 512 read", emu::SaveType::Eeprom4k, OP_READ_SAVE, EEP_EEPROM, 512, true, OP_READ_EEPROM_512, ""},
        {"EEPROM 2048 read", emu::SaveType::Eeprom16k, OP_READ_SAVE, EEP_EEPROM, 2048, true, OP_READ_EEPROM_LARGE, ""},
        {"EEPROM 512 write", emu::SaveType::Eeprom4k, OP_WRITE_SAVE, EEP_EEPROM, 512, true, OP_WRITE_EEPROM_512, ""},
        {"EEPROM 2048 write", emu::SaveType::Eeprom16k, OP_WRITE_SAVE, EEP_EEPROM, 2048, true, OP_WRITE_EEPROM_LARGE,
         ""},
        {"EEPROM of 32 K", emu::SaveType::Eeprom16k, OP_READ_SAVE, EEP_EEPROM, 32768, false, OP_READ_SAVE,
         "An EEPROM save is 512 or 2048 bytes."},
        {"SRAM of 2 K", emu::SaveType::Sram, OP_WRITE_SAVE, EEP_SRAM, 2048, false, OP_WRITE_SAVE,
         "An SRAM save is larger than 2048 bytes."},
        {"reserved mode", emu::SaveType::Sram, OP_FLASH_ROM, EEP_SRAM, 32768, false, OP_FLASH_ROM, "Unknow operate!"},
        {"script leaves the buffer short", emu::SaveType::None, OP_DUMP_ROM, EEP_SRAM, 512, false, OP_DUMP_ROM,
         "The script delivered 131072 of 262144 bytes.", false},
        {"ROM dump", emu::SaveType::None, OP_DUMP_ROM, EEP_SRAM, 512, true, OP_DUMP_ROM, "Dump rom finish."},
        {"ROM dump into a missing folder", emu::SaveType::None, OP_DUMP_ROM, EEP_SRAM, 512, false, OP_DUMP_ROM,
         "Save file error.{path}", true, "missing/file.bin"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        emu::DeviceConfig config;
        // Has to match romSize below and the bytes the ROM dump is compared with.
        config.rom.assign(262144, 0x5A);
        config.save_type = row.cartridge;
        emu::DeviceModel model(config);
        ASSERT_TRUE(ModelPlatform::install(model));

        FamicomThread worker;
        worker.scriptPath = row.mapper ? QStringLiteral(N64_MAPPER_SOURCE) : shortScript;
        worker.filePath = dir.filePath(QLatin1String(row.file));
        // Rows share file.bin, so a file left by an earlier row could pass for this one's output
        // or break the check that a failed read leaves none.
        QFile::remove(worker.filePath);
        if (row.mode == OP_WRITE_SAVE) {
            QFile input(worker.filePath);
            ASSERT_TRUE(input.open(QIODevice::WriteOnly));
            input.write(QByteArray(row.ramSize, '\x33'));
        }
        worker.mode = row.mode;
        worker.eepType = row.eepType;
        worker.romSize = 262144;
        worker.ramSize = row.ramSize;
        const Result result = worker_run(worker);
        // Comes before the checks because a failed ASSERT returns from the test at once, and the
        // platform would keep a pointer to a model that is gone. The checks below ask the model
        // directly and need no platform.
        ModelPlatform::uninstall();

        // One result signal is required whether the run succeeds or fails.
        EXPECT_EQ(result.errors, 1);
        EXPECT_EQ(result.err, row.ok ? 1 : 0) << result.lines.join('\n').toStdString();
        EXPECT_EQ(worker.mode, row.modeAfter);
        if (*row.line) {
            const QString line = QString::fromLatin1(row.line).replace(QLatin1String("{path}"), worker.filePath);
            EXPECT_TRUE(result.lines.contains(line)) << result.lines.join('\n').toStdString();
        }
        // These branches go by the mode asked for, not the narrowed one in worker.mode, so EEPROM
        // rows are checked here too. A failed write matches none of them, since its file is the
        // input the test itself made.
        if (row.ok && row.mode == OP_WRITE_SAVE) {
            EXPECT_EQ(model.save_memory(), std::vector<uint8_t>(size_t(row.ramSize), 0x33));
        } else if (row.ok && row.mode == OP_READ_SAVE) {
            EXPECT_EQ(QFileInfo(worker.filePath).size(), row.ramSize);
        } else if (row.ok && row.mode == OP_DUMP_ROM) {
            QFile image(worker.filePath);
            ASSERT_TRUE(image.open(QIODevice::ReadOnly));
            EXPECT_TRUE(image.readAll() == QByteArray(262144, '\x5A'));
        } else if (!row.ok && row.mode != OP_WRITE_SAVE) {
            EXPECT_FALSE(QFile::exists(worker.filePath)); // a failed read leaves no file
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Qt builds per-application data and settings paths from these two names, so they are set
    // before a worker can ask for one.
    QCoreApplication::setOrganizationName(QStringLiteral("Test"));
    QCoreApplication::setApplicationName(QStringLiteral("famicom_thread_test"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
