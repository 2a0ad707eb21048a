// FamicomThread::run with the emulator's device model in process and the
// shipped mapper script: the mode narrowing, the refusals of sizes that do
// not fit the save type, a script that leaves the buffer short, and FlashRAM
// chips that answer, never finish or are not there.

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "model_platform.h"
#include "ops/famicom_thread.h"

namespace {

// err starts at -1, a value neither outcome uses, so a run that never emits error shows up as
// different from a failure (0) and a success (1). errors counts the emissions, so a second report
// cannot hide behind the last value.
struct Result {
    int err = -1;
    int errors = 0;
    QStringList lines;
};

// Runs the worker once and collects what it reported.
Result worker_run(FamicomThread &worker)
{
    Result result;
    // The direct connection runs the lambda in the thread that emits. A queued one would wait for
    // this thread's event loop, which does not run while wait() blocks, and the lists would stay
    // empty.
    QObject::connect(&worker, &FamicomThread::log, &worker, [&](const QString &t) { result.lines << t; },
                     Qt::DirectConnection);
    QObject::connect(&worker, &FamicomThread::error, &worker, [&](int e) {
        result.err = e;
        ++result.errors;
    }, Qt::DirectConnection);
    worker.start();
    // The lambdas write to the local result from the worker's thread, so it may be read only after
    // wait() has returned. They stay connected to its address, so a worker is run through here
    // once and not started again.
    worker.wait();
    return result;
}

TEST(FamicomThread, RunsTheOperationTheSettingsName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Points the user data folder into the temporary one, so that what a run keeps there goes away
    // with the test and does not reach the home folder of whoever runs it.
    qputenv("XDG_DATA_HOME", dir.filePath("data").toLocal8Bit());
    const QString shortScript = dir.filePath("short.nut");
    {
        QFile f(shortScript);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Asks for only half of the size it is given. With the romSize of 262144 set below, that
        // is 131072 bytes, the two numbers in the log line its row expects.
        f.write("function cpu_dump(d, s, t) { cpu_read(d, 0, s / 2); }");
    }

    // The last field is what makes a chip never report the end of an erase. The row using this one
    // must fail with the status in its line, not hang.
    const emu::FlashRamConfig stuckChip{emu::FlashRamChip::Mx29l1100, 0, true};
    const emu::FlashRamConfig otherChip{emu::FlashRamChip::Mn63f81, 0, false};

    struct Row {
        const char *name;
        emu::SaveType cartridge;
        // mode is what the caller sets and modeAfter what the worker has turned it into by the
        // end. A 512-byte EEPROM read goes from OP_READ_SAVE to OP_READ_EEPROM_512. The rows
        // refused for their size keep the mode they came with, while the FlashRAM writes that fail
        // at the chip have already been narrowed.
        OperationKind mode;
        int eepType;
        int ramSize;
        bool ok;
        OperationKind modeAfter;
        const char *line; // a log line the run must show, {path} standing for the file, {dir} for the
                          // test's folder; "" for none
        bool mapper = true;
        const char *file = "file.bin"; // the output or input, in the test's folder
        // A default, so that rows say nothing about the chip unless they need another one. It is
        // set in the model for the SRAM and EEPROM rows too.
        emu::FlashRamConfig chip = {emu::FlashRamChip::Mx29l1100, 0, false}; // busy for no time
    } rows[] = {
        {"SRAM read", emu::SaveType::Sram, OP_READ_SAVE, EEP_SRAM, 32768, true, OP_READ_SAVE, "Dump save finish."},
        {"SRAM write", emu::SaveType::Sram, OP_WRITE_SAVE, EEP_SRAM, 32768, true, OP_WRITE_SAVE, "Read 32768 Bytes"},
        {"EEPROM 512 read", emu::SaveType::Eeprom4k, OP_READ_SAVE, EEP_EEPROM, 512, true, OP_READ_EEPROM_512, ""},
        {"EEPROM 2048 read", emu::SaveType::Eeprom16k, OP_READ_SAVE, EEP_EEPROM, 2048, true, OP_READ_EEPROM_LARGE, ""},
        {"EEPROM 512 write", emu::SaveType::Eeprom4k, OP_WRITE_SAVE, EEP_EEPROM, 512, true, OP_WRITE_EEPROM_512, ""},
        {"EEPROM 2048 write", emu::SaveType::Eeprom16k, OP_WRITE_SAVE, EEP_EEPROM, 2048, true, OP_WRITE_EEPROM_LARGE,
         ""},
        {"EEPROM of 32 K", emu::SaveType::Eeprom16k, OP_READ_SAVE, EEP_EEPROM, 32768, false, OP_READ_SAVE,
         "An EEPROM save is 512 or 2048 bytes; the RAM sizes that fit EEP are 512 B and 2 K."},
        {"SRAM of 2 K", emu::SaveType::Sram, OP_WRITE_SAVE, EEP_SRAM, 2048, false, OP_WRITE_SAVE,
         "An SRAM save is larger than 2048 bytes; the RAM sizes that fit SRAM are 8 K, 16 K, 32 K, 64 K and 128 K."},
        {"reserved mode", emu::SaveType::Sram, OP_FLASH_ROM, EEP_SRAM, 32768, false, OP_FLASH_ROM, "Unknow operate!"},
        {"script leaves the buffer short", emu::SaveType::None, OP_DUMP_ROM, EEP_SRAM, 512, false, OP_DUMP_ROM,
         "The script delivered 131072 of 262144 bytes.", false},
        {"ROM dump", emu::SaveType::None, OP_DUMP_ROM, EEP_SRAM, 512, true, OP_DUMP_ROM, "Dump rom finish."},
        {"ROM dump into a missing folder", emu::SaveType::None, OP_DUMP_ROM, EEP_SRAM, 512, false, OP_DUMP_ROM,
         "Cannot write {path}: no folder {dir}/missing", true, "missing/file.bin"},
        {"FlashRAM read", emu::SaveType::FlashRam, OP_READ_SAVE, EEP_FLASHRAM, 131072, true, OP_READ_FLASHRAM,
         "n64.nut: FlashRAM MN63F81, 131072 bytes at 0x08000000", true, "file.bin", otherChip},
        {"FlashRAM write", emu::SaveType::FlashRam, OP_WRITE_SAVE, EEP_FLASHRAM, 131072, true, OP_WRITE_FLASHRAM,
         "n64.nut: FlashRAM MX29L1100, writing 131072 bytes in 1024 pages"},
        {"FlashRAM of 32 K", emu::SaveType::FlashRam, OP_READ_SAVE, EEP_FLASHRAM, 32768, false, OP_READ_SAVE,
         "A FlashRAM save is 131072 bytes; the RAM size that fits FLASH RAM is 128 K."},
        {"FlashRAM that never finishes", emu::SaveType::FlashRam, OP_WRITE_SAVE, EEP_FLASHRAM, 131072, false,
         OP_WRITE_FLASHRAM, "\nAN ERROR HAS OCCURED [FlashRAM did not finish erasing (status 11118002).]\n", true,
         "file.bin", stuckChip},
        {"FlashRAM write to an SRAM cartridge", emu::SaveType::Sram, OP_WRITE_SAVE, EEP_FLASHRAM, 131072, false,
         OP_WRITE_FLASHRAM, "\nAN ERROR HAS OCCURED [No FlashRAM answers (ID read as 00000000 00000000).]\n"},
    };
    // A new model and worker for each row, so neither a narrowed mode nor changed save memory
    // carries over to the next one.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        emu::DeviceConfig config;
        config.rom.assign(262144, 0x5A);
        config.save_type = row.cartridge;
        config.flashram = row.chip;
        emu::DeviceModel model(config);
        // Taken before the run as the reference for failed writes, which must leave these bytes as
        // they are.
        const std::vector<uint8_t> saveBefore = model.save_memory();
        ASSERT_TRUE(ModelPlatform::install(model));

        FamicomThread worker;
        worker.scriptPath = row.mapper ? QStringLiteral(N64_MAPPER_SOURCE) : shortScript;
        worker.filePath = dir.filePath(QLatin1String(row.file));
        // Most rows share file.bin. Without this, the output of an earlier row would still be
        // there when a failed read is checked for leaving no file.
        QFile::remove(worker.filePath);
        if (row.mode == OP_WRITE_SAVE) {
            // The block's end closes the file and so flushes it. The worker opens it by path later
            // and has to find all ramSize bytes there.
            QFile input(worker.filePath);
            ASSERT_TRUE(input.open(QIODevice::WriteOnly));
            input.write(QByteArray(row.ramSize, '\x33'));
        }
        worker.mode = row.mode;
        worker.eepType = row.eepType;
        // Set for save rows as well, where it plays no part in the checks. For dumps it equals the
        // size of the model's ROM, so a good dump is exactly 262144 bytes of 0x5A.
        worker.romSize = 262144;
        worker.ramSize = row.ramSize;
        const Result result = worker_run(worker);
        ModelPlatform::uninstall();

        // Exactly one report per run, for success as well as failure, since error carries both
        // outcomes.
        EXPECT_EQ(result.errors, 1);
        EXPECT_EQ(result.err, row.ok ? 1 : 0) << result.lines.join('\n').toStdString();
        EXPECT_EQ(worker.mode, row.modeAfter);
        if (*row.line) {
            const QString line = QString::fromLatin1(row.line)
                                     .replace(QLatin1String("{path}"), worker.filePath)
                                     .replace(QLatin1String("{dir}"), dir.path());
            // contains compares whole lines, so the newlines around the script errors in the table
            // are part of the expected text.
            EXPECT_TRUE(result.lines.contains(line)) << result.lines.join('\n').toStdString();
        }
        // The branches test row.mode, not worker.mode, because the worker has narrowed its own by
        // now: after the EEPROM 512 write it is OP_WRITE_EEPROM_512 and would match none of them.
        if (row.ok && row.mode == OP_WRITE_SAVE) {
            // Comparing whole vectors checks the size too: a 512-byte write passes only if the
            // model's save is 512 bytes long and each of them is 0x33.
            EXPECT_EQ(model.save_memory(), std::vector<uint8_t>(size_t(row.ramSize), 0x33));
        } else if (row.ok && row.mode == OP_READ_SAVE) {
            EXPECT_EQ(QFileInfo(worker.filePath).size(), row.ramSize);
        } else if (row.ok && row.mode == OP_DUMP_ROM) {
            QFile image(worker.filePath);
            ASSERT_TRUE(image.open(QIODevice::ReadOnly));
            EXPECT_TRUE(image.readAll() == QByteArray(262144, '\x5A'));
        } else if (!row.ok && row.mode != OP_WRITE_SAVE) {
            // Also covers the reserved mode, which must not create a file either.
            EXPECT_FALSE(QFile::exists(worker.filePath)); // a failed read leaves no file
        } else if (!row.ok) {
            EXPECT_EQ(model.save_memory(), saveBefore); // a failed write changed nothing
        }
    }
}

// A save write that ends early, by a device fault or a stop, at each point
// where the cartridge's save is still the old one, partly new, or wholly
// new: what the last lines say, what the cartridge holds, and that the
// backup they name can put the old save back.
TEST(FamicomThread, SaveWriteThatStopsPartWay)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    qputenv("XDG_DATA_HOME", dir.filePath("data").toLocal8Bit());
    // A template: the backup's path, the save type and the size differ per run and are put in just
    // before the comparison. The path appears twice, once to read and once inside the command.
    const QString partly = QStringLiteral(
        "The cartridge's save may now be partly written. The old save is in {backup}; write it back with Write RAM "
        "(n64dumper-cli write-save {backup} --save-type {type} --save-size {size}).");

    // Where the stop is asked for. The first two points are recognised by log lines, the two AFTER
    // ones by the progress reported during the write.
    enum Stop { NEVER, AT_BACKUP, AT_WRITE_START, AFTER_FIRST_PIECE, AFTER_LAST_PIECE };
    // What the cartridge must hold at the end. MIXED means neither the old save nor the new one,
    // without saying which bytes changed.
    enum Holds { OLD, MIXED, NEW };
    struct Row {
        const char *name;
        emu::SaveType cartridge;
        int ramSize;
        int eepType;
        // Relative to the write because the number of commands before it (cartridge start, backup)
        // depends on the save type. It is added to a measured count further down.
        int64_t unplugAfterWriteCommands; // counted from the write's start; -1 off
        // The count runs over the whole session, so its size picks the phase that fails. For a
        // 32768-byte save, 1024 ends inside the backup, while 1024 + 32768 lets the backup through
        // and fails in the read-back.
        int64_t failReadsAfter;           // DUMP.ROM bytes; -1 off
        Stop stop;
        bool verify;
        bool ok;
        QStringList last; // the run's last lines; "{partly}" for the line above
        Holds holds;
    } rows[] = {
        {"drive gone after the first SRAM piece", emu::SaveType::Sram, 32768, EEP_SRAM, 1, -1, NEVER, false, false,
         {"Write save finish.", "The device stopped answering during the write.", "{partly}"}, MIXED},
        {"drive gone after the first EEPROM block", emu::SaveType::Eeprom16k, 2048, EEP_EEPROM, 2, -1, NEVER, true,
         false, {"Write save finish.", "{partly}"}, MIXED},
        {"stop during the backup", emu::SaveType::Eeprom16k, 2048, EEP_EEPROM, -1, -1, AT_BACKUP, false, false,
         {"Operation cancelled."}, OLD},
        {"stop before the first byte", emu::SaveType::Eeprom16k, 2048, EEP_EEPROM, -1, -1, AT_WRITE_START, false,
         false, {"Write save finish.", "Operation cancelled."}, OLD},
        {"stop after the first EEPROM block", emu::SaveType::Eeprom16k, 2048, EEP_EEPROM, -1, -1, AFTER_FIRST_PIECE,
         true, false, {"Operation cancelled.", "{partly}"}, MIXED},
        {"stop after the last EEPROM block", emu::SaveType::Eeprom16k, 2048, EEP_EEPROM, -1, -1, AFTER_LAST_PIECE,
         true, true, {"The stop came once the whole save was sent; the write stands.", "Reading it back to verify...",
                      "n64.nut: EEPROM, 4 blocks of 512 bytes", "Dump save finish.", "Verify OK."}, NEW},
        {"stop as the whole SRAM went out", emu::SaveType::Sram, 32768, EEP_SRAM, -1, -1, AFTER_LAST_PIECE, true,
         true, {"Verify OK."}, NEW},
        // The last page's bytes are out, its program command is not: that page is erased.
        {"stop as the last FlashRAM page went out", emu::SaveType::FlashRam, 131072, EEP_FLASHRAM, -1, -1,
         AFTER_LAST_PIECE, false, false, {"Operation cancelled.", "{partly}"}, MIXED},
        {"read error in the read-back", emu::SaveType::Sram, 32768, EEP_SRAM, -1, 1024 + 32768, NEVER, true, false,
         {"Verify failed: the save could not be read back.", "{partly}"}, NEW},
        {"read error in the backup", emu::SaveType::Sram, 32768, EEP_SRAM, -1, 1024, NEVER, false, false,
         {"Could not read the cartridge's save for a backup; nothing was written."}, OLD},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The commands a whole run sends before its write starts, from a run without faults.
        uint64_t commandsBefore = 0;
        // The first pass runs without faults or stops, only to learn how many commands come before
        // the write. The second is the one checked. This relies on both passes sending the same
        // commands up to that point, hence the same configuration and input.
        for (int pass = 0; pass < 2; ++pass) {
            const bool measuring = pass == 0;
            // Only rows that unplug the drive need the measurement; the others go straight to the
            // second pass.
            if (measuring && row.unplugAfterWriteCommands < 0)
                continue;
            emu::DeviceConfig config;
            config.rom.assign(4096, 0x5A);
            config.save_type = row.cartridge;
            config.flashram = {emu::FlashRamChip::Mx29l1100, 0, false}; // busy for no time
            if (!measuring) {
                config.fail_reads_after = row.failReadsAfter;
                // The model takes a total, so the row's number is added to the measured one: if 40
                // commands came before the write, a row with 1 unplugs after 41.
                if (row.unplugAfterWriteCommands >= 0)
                    config.unplug_after_commands = int64_t(commandsBefore) + row.unplugAfterWriteCommands;
            }
            emu::DeviceModel model(config);
            ASSERT_TRUE(ModelPlatform::install(model));
            const std::vector<uint8_t> old = model.save_memory();

            FamicomThread worker;
            worker.scriptPath = QStringLiteral(N64_MAPPER_SOURCE);
            worker.filePath = dir.filePath(QStringLiteral("new.sav"));
            QFile input(worker.filePath);
            ASSERT_TRUE(input.open(QIODevice::WriteOnly));
            input.write(QByteArray(row.ramSize, '\x33'));
            // Closed by hand because input stays in scope during the run; bytes still in its
            // buffer would be missing from what the worker reads.
            input.close();
            worker.mode = OP_WRITE_SAVE;
            worker.eepType = row.eepType;
            worker.ramSize = row.ramSize;
            worker.verify = row.verify;

            // Stops are asked for from the worker's own signals, so they land
            // at a known point of the run.
            bool writing = false;
            // Runs inside the worker's thread, so canceled() takes effect before the worker goes
            // on from the line it has just logged. writing is true only between the write's start
            // and finish lines.
            QObject::connect(&worker, &FamicomThread::log, &worker, [&](const QString &line) {
                if (line == QLatin1String("Start write save...")) {
                    writing = true;
                    commandsBefore = model.commands_carried_out();
                    if (!measuring && row.stop == AT_WRITE_START)
                        worker.canceled();
                }
                if (!measuring && row.stop == AT_BACKUP && !writing
                    && line == QLatin1String("Reading the cartridge's save for the backup..."))
                    worker.canceled();
                if (line == QLatin1String("Write save finish."))
                    writing = false;
            }, Qt::DirectConnection);
            // The backup and the read-back may report progress as well. Without the writing test,
            // a stop meant for the write could land in one of them.
            QObject::connect(&worker, &FamicomThread::set_progress, &worker, [&](int done, int total) {
                if (measuring || !writing)
                    return;
                // done below total means part of the save is out, done equal to total that the
                // last piece is. A first-piece stop may be asked for again if more progress
                // follows, which changes nothing in what is expected.
                if ((row.stop == AFTER_FIRST_PIECE && done < total) || (row.stop == AFTER_LAST_PIECE && done == total))
                    worker.canceled();
            }, Qt::DirectConnection);
            const Result result = worker_run(worker);
            ModelPlatform::uninstall();
            if (measuring)
                continue;

            EXPECT_EQ(result.err, row.ok ? 1 : 0) << result.lines.join('\n').toStdString();
            QString backup;
            // 32 is the length of the prefix, so mid leaves the bare path. backup stays empty if
            // no such line was logged.
            for (const QString &line : result.lines)
                if (line.startsWith(QLatin1String("Backup of the cartridge's save: ")))
                    backup = line.mid(32);
            QStringList last = row.last;
            // {partly} has to be replaced first, since its text brings in the {backup}, {type} and
            // {size} that the next steps fill.
            for (QString &line : last)
                line.replace(QLatin1String("{partly}"), partly)
                    .replace(QLatin1String("{backup}"), backup)
                    .replace(QLatin1String("{type}"), row.eepType == EEP_EEPROM     ? "eeprom"
                                                      : row.eepType == EEP_FLASHRAM ? "flashram"
                                                                                    : "sram")
                    .replace(QLatin1String("{size}"), QString::number(row.ramSize));
            ASSERT_GE(result.lines.size(), last.size());
            EXPECT_EQ(result.lines.mid(result.lines.size() - last.size()).join('\n').toStdString(),
                      last.join('\n').toStdString());
            if (row.holds != MIXED)
                EXPECT_EQ(model.save_memory(), row.holds == OLD ? old : std::vector<uint8_t>(size_t(row.ramSize), 0x33));
            else
                EXPECT_TRUE(model.save_memory() != old
                            && model.save_memory() != std::vector<uint8_t>(size_t(row.ramSize), 0x33));
            // Looks at row.last, which still has the placeholder; the copy in last has been filled
            // in. An empty or wrong path fails at the open.
            if (row.last.contains(QStringLiteral("{partly}"))) { // the backup named holds the old save
                QFile saved(backup);
                ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
                const QByteArray bytes = saved.readAll();
                EXPECT_TRUE(std::vector<uint8_t>(bytes.begin(), bytes.end()) == old);
            }
            // Goes through the whole log, not just its tail: when the old save is untouched, no
            // line may suggest that it was partly written.
            for (const QString &line : result.lines)
                EXPECT_FALSE(row.holds == OLD && line.contains(QLatin1String("partly"))) << line.toStdString();
        }
    }
}

} // namespace
