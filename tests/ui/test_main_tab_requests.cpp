// The main tab's Dump, Read RAM and Write RAM against the mounted emulator
// (N64_EMU_MOUNT, N64_TEST_ROM), with the file dialogs replaced. This
// program lives in a folder of its own, so each case decides whether the
// mapper script lies beside it.

#include <atomic>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include "cartinfo/dump_name.h"
#include "device/device.h"
#include "ops/famicom_thread.h"
#include "ui/MainTab.h"
#include "ui/Settings.h"

namespace {

// One call of a replaced file dialog, with the arguments the tab passed.
struct Asked {
    QString kind; // "save" or "open"
    QString caption;
    QString dir;
    QString filter;
};

// A file that cannot be opened reads as empty, so a missing result fails the size and content
// checks instead of stopping the program.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// QtTest uses one object for all cases: the folder lasts for the whole program, which is why the
// cases pick different file names, while init() resets the rest before each case and each data
// row.
class TestMainTabRequests : public QObject
{
    Q_OBJECT

    QTemporaryDir work;
    // Empty means the user cancelled the dialog.
    QString answer;      // what the dialogs return
    QList<Asked> asked;

    // Has to be called before the first request of a tab, or a real dialog would open and wait for
    // a user. The third function answers every question with yes.
    void useDialogs(MainTab &tab)
    {
        // Builds one dialog function for each kind. `kind` is a pointer to a string literal, so
        // keeping a copy of the pointer is enough.
        auto ask = [this](const char *kind) {
            return [this, kind](QWidget *, const QString &caption, const QString &dir, const QString &filter,
                                QString *) {
                asked.append({QLatin1String(kind), caption, dir, filter});
                // Read when the dialog is asked, not when it is installed, so a case can change
                // the answer between two requests.
                return answer;
            };
        };
        tab.setFileDialogs({ask("save"), ask("open"), [](QWidget *, const QString &) { return true; }});
    }

    static QString consoleText(MainTab &tab) { return tab.findChild<QTextEdit *>()->toPlainText(); }
    static Settings *settings(MainTab &tab) { return tab.findChild<Settings *>(); }
    // The Dump button stands for all the actions: it is off from the start of a request until its
    // result.
    static bool idle(MainTab &tab) { return tab.findChild<QPushButton *>(QStringLiteral("dumpButton"))->isEnabled(); }

    static QString scriptPath() { return QCoreApplication::applicationDirPath() + QStringLiteral("/mapper/n64.nut"); }
    // NoScript leaves the place empty, Shipped copies the project's script, and BeforeFlashRam
    // writes one without the FlashRAM functions.
    enum Script { NoScript, Shipped, BeforeFlashRam };
    static void scriptPresent(int script)
    {
        // Removed first in every case, because QFile::copy() refuses to overwrite an existing
        // file.
        QFile::remove(scriptPath());
        if (script != NoScript)
            QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/mapper"));
        if (script == Shipped)
            QVERIFY(QFile::copy(QStringLiteral(N64_MAPPER_SOURCE), scriptPath()));
        if (script == BeforeFlashRam) { // a user's own script of the SRAM and EEPROM days
            QFile file(scriptPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Two empty functions are enough: the refusal depends on which names the script
            // defines, and flashram_dump and flashram_write are not among them.
            file.write("function save_dump(d, s, t) {}\nfunction save_write(d, s, t) {}\n");
        }
    }

    // Waits until the tab has printed `results` result lines and is idle again.
    static bool finished(MainTab &tab, int results)
    {
        // Turns the event loop itself, as the worker's signals would otherwise never reach the
        // tab. The results are counted over the whole console, so a second request on the same tab
        // has to wait for 2, not 1. A result alone is not enough: it is printed before the thread
        // has ended, and a waiting request may start another run. Gives up with false after 60
        // seconds.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            const QString text = consoleText(tab);
            if (text.count(QStringLiteral(">Success!")) + text.count(QStringLiteral(">Operation failure.")) >= results
                && idle(tab) && !tab.famicomThread()->isRunning())
                return true;
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(work.isValid());
        // Sends the backups of the save tests into the temporary folder instead of the user's own
        // data folder.
        qputenv("XDG_DATA_HOME", work.filePath(QStringLiteral("data")).toLocal8Bit());
        QVERIFY2(!qEnvironmentVariableIsEmpty("N64_EMU_MOUNT"), "run under with_emulator.sh");
        // Stays in force for every case, so no other dumper plugged into the machine is touched.
        find_device_restrict(qgetenv("N64_EMU_MOUNT").constData());
    }

    void init()
    {
        asked.clear();
        answer.clear();
        // Each row starts with the shipped script, whatever the row before it left behind.
        scriptPresent(Shipped);
    }

    void refusalsAskNothing_data()
    {
        QTest::addColumn<int>("script");
        QTest::addColumn<int>("eepType");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("dialogs");
        // The null strings are a mark for the test, which replaces them with the script's path and
        // the rule; the path is known only at run time.
        const QStringList missing = {QStringLiteral("Not exists script file :"), QString(), QString()};
        QTest::newRow("no script, dump") << int(NoScript) << 0 << "push_read_rom" << missing << 0;
        QTest::newRow("no script before FlashRAM") << int(NoScript) << 2 << "push_read_ram" << missing << 0;
        QTest::newRow("FlashRAM read, old script")
            << int(BeforeFlashRam) << 2 << "push_read_ram"
            << QStringList{"The mapper script {path} does not support FlashRAM saves: it defines no flashram_dump."}
            << 0;
        // A write also reads the save first, for its backup, so the script needs both functions
        // and the message names both.
        QTest::newRow("FlashRAM write, old script")
            << int(BeforeFlashRam) << 2 << "push_write_ram"
            << QStringList{"The mapper script {path} does not support FlashRAM saves: it defines no flashram_dump "
                           "or flashram_write."}
            << 0;
        // The script is good enough here, so the dialog is reached. Its empty answer ends the
        // request without a line in the console.
        QTest::newRow("FlashRAM write, dialog cancelled") << int(Shipped) << 2 << "push_write_ram" << QStringList()
                                                          << 1;
        QTest::newRow("dialog cancelled") << int(Shipped) << 0 << "push_write_ram" << QStringList() << 1;
    }

    void refusalsAskNothing()
    {
        QFETCH(int, script);
        QFETCH(int, eepType);
        QFETCH(QString, slot);
        QFETCH(QStringList, lines);
        QFETCH(int, dialogs);
        lines.replaceInStrings(QStringLiteral("{path}"), scriptPath());
        scriptPresent(script);
        MainTab tab;
        useDialogs(tab);
        settings(tab)->setEEPType(eepType);
        const QString before = consoleText(tab);
        // Calls the slot by its name from the data row. An unknown name returns false, so a
        // renamed slot fails here instead of passing unnoticed.
        QVERIFY(QMetaObject::invokeMethod(&tab, slot.toLatin1().constData()));
        // isNull() tells the mark from a line that is merely empty. Joined with line breaks, the
        // four empty strings after the path give the four breaks of a rule.
        if (!lines.isEmpty() && lines.last().isNull()) // the missing script: its path, then the rule
            lines = QStringList{lines.first(), scriptPath(), QString(), QString(), QString(), QString()};
        QString expected = before;
        if (!lines.isEmpty())
            expected += QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
        // Compares the whole console, so a row without lines proves that nothing was printed at
        // all.
        QCOMPARE(consoleText(tab), expected);
        QCOMPARE(asked.size(), dialogs);
        QVERIFY(idle(tab));
        // A refusal must not start the worker, nor leave the buttons in their running state.
        QVERIFY(!tab.famicomThread()->isRunning());
    }

    void dumpThroughTheDialog()
    {
        MainTab tab;
        useDialogs(tab);
        settings(tab)->setRomSize(8388608);
        answer = work.filePath(QStringLiteral("game.n64"));
        // Set up before the request, so that the first step cannot be missed.
        QSignalSpy progress(tab.famicomThread(), &FamicomThread::set_progress);
        tab.push_read_rom();
        // Certain even if the dump is very fast: the result is queued and no events have been
        // processed yet.
        QVERIFY(!idle(tab)); // running until the result arrives
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].kind, QStringLiteral("save"));
        QCOMPARE(asked[0].caption, QStringLiteral("Read ROM to..."));
        // No file has been chosen in this tab yet, so the dialog starts in the current folder.
        QCOMPARE(asked[0].dir, QStringLiteral("."));
        QCOMPARE(asked[0].filter, QStringLiteral("N64 Rom (*.n64)"));
        QVERIFY(finished(tab, 1));
        const QString text = consoleText(tab);
        QVERIFY(text.contains(QStringLiteral("Reading data from ROM to file:\n") + answer + "\nStart dump rom..."));
        QVERIFY2(text.contains(QStringLiteral("Dump rom finish.\nRead 8388608 bytes in ")), qPrintable(text));
        // The verdict follows the dump: a synthetic image no catalogue row knows.
        QVERIFY2(text.contains(QStringLiteral("\nCRC32 not found in the catalogue.\nHeader checksum OK (CIC 6102).\n"
                                              "Saved %1: header checksum OK; not in the catalogue.\n>Success!")
                                   .arg(answer)),
                 qPrintable(text));
        QVERIFY(text.endsWith(QStringLiteral(">Success!\n\n\n\n")));
        // The panel asks for 8 MiB, so only that much of the test image is compared.
        QCOMPARE(fileBytes(answer), fileBytes(qEnvironmentVariable("N64_TEST_ROM")).left(8388608));
        // The script reads the 8 MiB in one piece; the bar moves every MiB.
        QList<int> steps;
        // Takes the first argument of each step, the amount done.
        for (const QList<QVariant> &step : progress)
            steps << step[0].toInt();
        // Eight steps of 1 MiB, then a closing step whose amount is 1.
        QCOMPARE(steps, (QList<int>{1 << 20, 2 << 20, 3 << 20, 4 << 20, 5 << 20, 6 << 20, 7 << 20, 8 << 20, 1}));
    }

    // With the verify and report boxes checked a dump is read twice and its
    // report goes beside it.
    void dumpReadTwiceWithReport()
    {
        MainTab tab;
        useDialogs(tab);
        settings(tab)->setRomSize(8388608);
        // click() toggles, so this relies on both boxes being unchecked in a new tab.
        settings(tab)->findChild<QCheckBox *>(QStringLiteral("verifyCheck"))->click();
        settings(tab)->findChild<QCheckBox *>(QStringLiteral("reportCheck"))->click();
        answer = work.filePath(QStringLiteral("twice.n64"));
        tab.push_read_rom();
        QVERIFY(finished(tab, 1));
        const QString text = consoleText(tab);
        QVERIFY2(text.contains(QStringLiteral("\nSecond read agrees.\n")), qPrintable(text));
        // Both reads are counted: 2 x 8388608 bytes.
        QVERIFY2(text.contains(QStringLiteral("\nRead 16777216 bytes in ")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("\nReport: ") + answer + QStringLiteral(".txt\n")), qPrintable(text));
        // The report takes the full name of the dump and adds .txt, giving twice.n64.txt.
        QVERIFY(fileBytes(answer + QStringLiteral(".txt")).contains("\nsecond read: agrees\n"));
        // The second read is only compared; the file holds the image once.
        QCOMPARE(fileBytes(answer), fileBytes(qEnvironmentVariable("N64_TEST_ROM")).left(8388608));
    }

    // Each dialog starts in the folder of the file chosen last; after Info
    // the dump dialog proposes the cartridge's name there.
    void dialogsStartWhereTheLastFileWas()
    {
        MainTab tab;
        useDialogs(tab);
        // 4 MiB keep the dump short, as only the chosen folder matters here.
        settings(tab)->setRomSize(4194304);
        QVERIFY(QDir(work.path()).mkpath(QStringLiteral("dumps")));
        answer = work.filePath(QStringLiteral("dumps/first.n64"));
        tab.push_read_rom();
        QVERIFY(finished(tab, 1));
        // A cancelled dialog must not change the remembered folder, which the two save requests
        // below show.
        answer.clear(); // every later dialog is cancelled
        tab.push_write_ram();
        QCOMPARE(asked.last().dir, work.filePath(QStringLiteral("dumps")));
        tab.push_read_ram();
        QCOMPARE(asked.last().dir, work.filePath(QStringLiteral("dumps")));

        tab.push_info();
        QFile rom(qEnvironmentVariable("N64_TEST_ROM"));
        QVERIFY(rom.open(QIODevice::ReadOnly));
        // The emulator serves this same image, so its first 64 bytes are the header Info has read,
        // and the proposed name can be worked out here instead of being written into the test.
        const QByteArray header = rom.read(0x40);
        const QString name = dump_name_propose(reinterpret_cast<const uint8_t *>(header.constData()), 0x40);
        QVERIFY(name.endsWith(QStringLiteral(".n64")));
        tab.push_read_rom();
        // Before Info the dialogs got the folder alone; now the name is joined to it.
        QCOMPARE(asked.last().dir, work.filePath(QStringLiteral("dumps/")) + name);
        // The first dump, the two cancelled save requests and the cancelled second dump.
        QCOMPARE(asked.size(), 4);
    }

    // The emulator's cartridge saves in N64_TAB_SAVE_TYPE (SRAM unless told);
    // the other rows are skipped.
    void saveWriteThenReadWithVerify_data()
    {
        QTest::addColumn<int>("eepType");
        QTest::addColumn<int>("size");
        // The row names are compared with N64_TAB_SAVE_TYPE, so they must stay equal to its
        // values.
        QTest::newRow("sram") << 0 << 32768;
        QTest::newRow("flashram") << 2 << 131072;
    }

    void saveWriteThenReadWithVerify()
    {
        QFETCH(int, eepType);
        QFETCH(int, size);
        // Without the variable the cartridge counts as "sram", and the flashram row is skipped.
        const QByteArray cartridge = qEnvironmentVariableIsEmpty("N64_TAB_SAVE_TYPE") ? QByteArray("sram")
                                                                                      : qgetenv("N64_TAB_SAVE_TYPE");
        if (cartridge != QTest::currentDataTag())
            QSKIP("the emulator's cartridge has another save type");
        MainTab tab;
        useDialogs(tab);
        settings(tab)->setEEPType(eepType);
        settings(tab)->setRamSize(size);
        settings(tab)->setCheck(2);
        QByteArray save(size, '\0');
        // The pattern starts 5, 18, 31 and wraps at 256. Since 13 is odd, each block of 256 bytes
        // holds every value once, so shifted or swapped bytes show up.
        for (int i = 0; i < save.size(); ++i)
            save[i] = char(i * 13 + 5);
        answer = work.filePath(QStringLiteral("in.sav"));
        QFile in(answer);
        QVERIFY(in.open(QIODevice::WriteOnly) && in.write(save) == save.size());
        // Closed before the request, so that all bytes are in the file when the worker opens it.
        in.close();
        tab.push_write_ram();
        QCOMPARE(asked.last().kind, QStringLiteral("open"));
        QCOMPARE(asked.last().caption, QStringLiteral("Get Save File."));
        QVERIFY(asked.last().filter.startsWith(QStringLiteral("N64 Save (*.sav);;"))); // the emulators' formats follow
        QVERIFY(finished(tab, 1));
        QVERIFY2(consoleText(tab).contains(QStringLiteral("Verify OK.\n>Success!")), qPrintable(consoleText(tab)));
        // Each of the write's two reads says what it is for.
        QVERIFY2(consoleText(tab).contains(QStringLiteral("\nReading the cartridge's save for the backup...\n")),
                 qPrintable(consoleText(tab)));
        QVERIFY2(consoleText(tab).contains(QStringLiteral("\nReading it back to verify...\n")),
                 qPrintable(consoleText(tab)));
        // That line belongs to a plain save read, and would mislead in the middle of a write.
        QVERIFY(!consoleText(tab).contains(QStringLiteral("Start dump save...")));
        // The backup lies in the program's own folder under XDG_DATA_HOME.
        const QString backupLine = QStringLiteral("Backup of the cartridge's save: ");
        const QString text = consoleText(tab);
        const int at = text.indexOf(backupLine);
        QVERIFY2(at >= 0, qPrintable(text));
        // The path runs from the end of the prefix to the next line break.
        const QString backup = text.mid(at + backupLine.size()).section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(backup.startsWith(work.filePath(QStringLiteral("data/n64dumper/backups/"))), qPrintable(backup));
        // Only the size is checked, as the cartridge's earlier content is not known here.
        QCOMPARE(fileBytes(backup).size(), size);

        // A different file from the one written, so the comparison below shows what the cartridge
        // returned.
        answer = work.filePath(QStringLiteral("out.sav"));
        tab.push_read_ram();
        QCOMPARE(asked.last().caption, QStringLiteral("Read save to..."));
        QVERIFY(asked.last().filter.startsWith(QStringLiteral("N64 save (*.sav);;")));
        // Two, because the write's result is still in the console of this tab.
        QVERIFY(finished(tab, 2));
        QCOMPARE(fileBytes(answer), save);
        QVERIFY2(consoleText(tab).contains(
                     QStringLiteral("\nSaved %1: the cartridge's save, %2 bytes.\n>Success!").arg(answer).arg(size)),
                 qPrintable(consoleText(tab)));
    }

    // A second request while the first still runs waits for it instead of
    // being lost; both end with their own result.
    void requestWhileRunningWaits()
    {
        MainTab tab;
        useDialogs(tab);
        settings(tab)->setRomSize(4194304);
        answer = work.filePath(QStringLiteral("first.n64"));
        // No events are processed between the two requests, so for the tab the first is still
        // running when the second arrives.
        tab.push_read_rom();
        // The first run must keep the path it was given. If the second request replaced it,
        // first.n64 would be missing and the size check below would fail.
        answer = work.filePath(QStringLiteral("second.n64"));
        tab.push_read_rom();
        QVERIFY(finished(tab, 2));
        QCOMPARE(consoleText(tab).count(QStringLiteral(">Success!")), 2);
        QCOMPARE(fileBytes(work.filePath(QStringLiteral("first.n64"))).size(), 4194304);
        QCOMPARE(fileBytes(work.filePath(QStringLiteral("second.n64"))).size(), 4194304);
    }

    // Run against an emulator whose drive goes away 1 MiB into the dump
    // (N64_EMU_UNPLUG): the console says so in plain words, without the
    // script's call stack.
    void unpluggedMidDump()
    {
        if (qEnvironmentVariableIsEmpty("N64_EMU_UNPLUG"))
            QSKIP("needs an emulator with --unplug-after-bytes");
        MainTab tab;
        useDialogs(tab);
        settings(tab)->setRomSize(8388608);
        answer = work.filePath(QStringLiteral("unplugged.n64"));
        tab.push_read_rom();
        QVERIFY(finished(tab, 1));
        const QString text = consoleText(tab);
        QVERIFY2(text.contains(QStringLiteral("AN ERROR HAS OCCURED [device read error]\n\nThe device stopped "
                                              "answering after 1048576 bytes. Check that it is plugged in and its "
                                              "drive is mounted, then try again.\nDump rom finish.\n")),
                 qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("CALLSTACK")) && !text.contains(QStringLiteral("LOCALS")),
                 qPrintable(text));
        QVERIFY(text.endsWith(QStringLiteral(">Operation failure.\n\n\n\n")));
        // A dump that breaks off leaves no file under the chosen name, so it cannot be mistaken
        // for a complete one.
        QVERIFY(!QFile::exists(answer));
    }

    // Run against an emulator slowed to a few MiB/s (N64_EMU_SLOW), so that
    // Cancel lands while the script reads.
    void cancelStopsTheDump()
    {
        if (qEnvironmentVariableIsEmpty("N64_EMU_SLOW"))
            QSKIP("needs an emulator with --rate");
        MainTab tab;
        useDialogs(tab);
        settings(tab)->setRomSize(8388608);
        answer = work.filePath(QStringLiteral("cancelled.n64"));
        // Counted where they are emitted: steps that came after the press.
        std::atomic<bool> pressed{false};
        // Atomic, like the flag above, because the worker's thread counts while the test thread
        // reads.
        std::atomic<int> stepsAfter{0};
        // The direct connection runs this in the worker's thread at the moment of the signal. A
        // queued one would also count steps emitted before the press and delivered after it. A
        // total of 1 marks the closing step, which is no transfer and is left out.
        connect(tab.famicomThread(), &FamicomThread::set_progress, &tab, [&](int, int total) {
            if (pressed && total > 1)
                ++stepsAfter;
        }, Qt::DirectConnection);
        tab.push_read_rom();
        // Two 1 MiB steps in, the bar tells the rate and the time left.
        QProgressBar *bar = tab.findChild<QProgressBar *>();
        // Waiting for the time left ensures that at least two steps are through and the dump is
        // well under way.
        QTRY_VERIFY_WITH_TIMEOUT(bar->text().endsWith(QStringLiteral(" left")), 20000);
        QVERIFY2(bar->text().contains(QStringLiteral(" MiB/s \u00b7 ")), qPrintable(bar->text()));
        // Set before the click, so that a step falling between the two lines is counted and not
        // lost.
        pressed = true;
        tab.findChild<QPushButton *>(QStringLiteral("cancelButton"))->click();
        // Printed by the click itself, before the worker has reacted.
        QVERIFY(consoleText(tab).endsWith(QStringLiteral("\nCancelling\u2026")));
        QVERIFY(finished(tab, 1));
        QVERIFY2(stepsAfter <= 1, qPrintable(QString::number(stepsAfter))); // the step under way, no more
        QVERIFY2(consoleText(tab).contains(QStringLiteral("Operation cancelled.\n>Operation failure.")),
                 qPrintable(consoleText(tab)));
        QVERIFY(!QFile::exists(answer));
        // Looks for any name that starts with "cancelled", so a partial file with another ending
        // would be found too.
        QCOMPARE(QDir(work.path()).entryList({QStringLiteral("cancelled*")}, QDir::Files), QStringList());
    }
};

QTEST_MAIN(TestMainTabRequests)
#include "test_main_tab_requests.moc"
