#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include "device/device.h"
#include "ops/famicom_thread.h"
#include "ui/MainTab.h"

namespace {

// The ceiling of a wait for a condition: a loaded machine can hold a thread for seconds.
const int WAIT_MS = 30000;

// Starts with Qt's filter separator so that it can be appended directly to the raw format's
// filter, which differs between reading and writing.
const QString EMULATOR_FILTERS = QStringLiteral(
    ";;EEPROM for emulators (*.eep);;SRAM for emulators (*.sra);;FlashRAM for emulators (*.fla)"
    ";;libretro N64 core save (*.srm);;All files (*)");

// Presses the button with discovery pointed at a folder that holds no drive,
// so a started operation ends at once, and returns the worker once it has.
const FamicomThread *runWithoutDevice(MainTab &tab, const QString &button)
{
    find_device_restrict("/nonexistent/n64-drive"); // never whatever emulator is mounted now
    tab.findChild<QPushButton *>(button)->click();
    FamicomThread *worker = tab.famicomThread();
    if (!worker->wait(WAIT_MS)) // left running, it would search every drive once the restriction goes
        qFatal("the worker did not end within %d ms", WAIT_MS);
    QCoreApplication::processEvents(); // deliver the queued signals
    find_device_restrict(nullptr);
    return worker;
}

} // namespace

// Read RAM and Write RAM with the emulators' save files: the dialogs' filters
// and the format taken from the chosen file's extension.
class TestMainTabSaveFiles : public QObject
{
    Q_OBJECT

private slots:
    void dialogsOfferTheEmulatorFormatsAfterTheRawOne_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("filter");
        // The two buttons spell their first filter differently, "save" and "Save", and the
        // comparison is exact.
        QTest::newRow("read") << "readRamButton" << QString("N64 save (*.sav)" + EMULATOR_FILTERS);
        QTest::newRow("write") << "writeRamButton" << QString("N64 Save (*.sav)" + EMULATOR_FILTERS);
    }

    void dialogsOfferTheEmulatorFormatsAfterTheRawOne()
    {
        QFETCH(QString, button);
        QFETCH(QString, filter);
        MainTab tab;
        QString asked;
        const MainTab::FileAsk ask = [&](QWidget *, const QString &, const QString &, const QString &f, QString *) {
            asked = f;
            // The null string ends the request before an operation starts, so this test needs no
            // device restriction.
            return QString(); // cancelled
        };
        // One callback serves as both the save and the open dialog, because the rows cover a
        // button of each kind. A cancelled request has no file to ask about, so no replace
        // callback is given.
        tab.setFileDialogs({ask, ask, nullptr});
        tab.findChild<QPushButton *>(button)->click();
        QCOMPARE(asked, filter);
    }

    // A name typed without an extension takes the chosen filter's, and with
    // it the format; the dialog reports the filter through the seam.
    void savePathFollowsTheChosenFilter_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("format"); // -1: a ROM, which has none
        // The formats travel through the table as int, which leaves room for -1 as "not checked".
        const int raw = int(SaveFormat::Raw);
        QTest::newRow("sra") << "readRamButton" << "mario" << "SRAM for emulators (*.sra)" << "mario.sra"
                             << int(SaveFormat::Sra);
        QTest::newRow("eep") << "readRamButton" << "mario" << "EEPROM for emulators (*.eep)" << "mario.eep"
                             << int(SaveFormat::Eep);
        QTest::newRow("fla") << "readRamButton" << "mario" << "FlashRAM for emulators (*.fla)" << "mario.fla"
                             << int(SaveFormat::Fla);
        QTest::newRow("srm") << "readRamButton" << "mario" << "libretro N64 core save (*.srm)" << "mario.srm"
                             << int(SaveFormat::Srm);
        QTest::newRow("first filter") << "readRamButton" << "mario" << "N64 save (*.sav)" << "mario.sav" << raw;
        // This filter names no extension, so the typed name stays as it is and the format falls
        // back to raw.
        QTest::newRow("all files") << "readRamButton" << "mario" << "All files (*)" << "mario" << raw;
        QTest::newRow("no filter reported") << "readRamButton" << "mario" << "" << "mario" << raw;
        // A typed extension beats the filter in both respects: the path stays mario.eep and the
        // format is Eep, although the SRAM filter was chosen.
        QTest::newRow("typed extension wins") << "readRamButton" << "mario.eep" << "SRAM for emulators (*.sra)"
                                              << "mario.eep" << int(SaveFormat::Eep);
        // Anything after a dot counts as an extension, so .sra is not added. As .v2 names no known
        // format, the save is raw.
        QTest::newRow("dotted name kept") << "readRamButton" << "mario.v2" << "SRAM for emulators (*.sra)"
                                          << "mario.v2" << raw;
        QTest::newRow("rom") << "dumpButton" << "mario" << "N64 Rom (*.n64)" << "mario.n64" << -1;
        QTest::newRow("rom typed extension") << "dumpButton" << "mario.z64" << "N64 Rom (*.n64)" << "mario.z64"
                                             << -1;
    }

    void savePathFollowsTheChosenFilter()
    {
        QFETCH(QString, button);
        QFETCH(QString, typed);
        QFETCH(QString, filter);
        QFETCH(QString, path);
        QFETCH(int, format);
        // A new folder for each row, so no completed name can exist beforehand.
        QTemporaryDir dir;
        MainTab tab;
        int replaceAsked = 0;
        // The dialog reports the filter through its last argument, as Qt's own file dialogs do.
        // The replace callback counts its calls and, through the comma operator, returns true.
        tab.setFileDialogs({[&](QWidget *, const QString &, const QString &, const QString &, QString *chosen) {
                                *chosen = filter;
                                return dir.filePath(typed);
                            },
                            nullptr,
                            [&](QWidget *, const QString &) { return ++replaceAsked, true; }});
        const FamicomThread *worker = runWithoutDevice(tab, button);
        QCOMPARE(worker->filePath, dir.filePath(path));
        // Skipped for the ROM rows, where a save format means nothing.
        if (format >= 0)
            QCOMPARE(int(worker->saveFormat), format);
        QCOMPARE(replaceAsked, 0); // no such file yet
    }

    // The dialog asked about the name as typed; a file under the completed
    // name is asked about before it is replaced, and a "no" asks again.
    void anExistingCompletedNameIsAskedAbout_data()
    {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<bool>("replace");
        QTest::addColumn<int>("dialogs");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("started");
        // "mario" is completed to mario.sra, which exists: one dialog, one question, and the yes
        // starts the operation.
        QTest::newRow("replaced") << "mario.sra" << true << 1 << 1 << true;
        // The no brings the dialog up a second time. It then returns an empty name, so nothing
        // starts and the question is not repeated.
        QTest::newRow("declined, then cancelled") << "mario.sra" << false << 2 << 1 << false;
        // Only mario exists, and the file to be written is mario.sra, so there is nothing to ask
        // about.
        QTest::newRow("only the typed name exists") << "mario" << false << 1 << 0 << true;
    }

    void anExistingCompletedNameIsAskedAbout()
    {
        QFETCH(QString, existing);
        QFETCH(bool, replace);
        QFETCH(int, dialogs);
        QFETCH(int, questions);
        QFETCH(bool, started);
        QTemporaryDir dir;
        QFile file(dir.filePath(existing));
        // Opening for writing is enough to create the file, which stays empty.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        MainTab tab;
        int shown = 0;
        QStringList asked;
        tab.setFileDialogs({[&](QWidget *, const QString &, const QString &, const QString &, QString *chosen) {
                                *chosen = QStringLiteral("SRAM for emulators (*.sra)");
                                // The counter makes the first call return a name and each later
                                // one a cancel, so a declined replacement cannot loop for ever.
                                return ++shown == 1 ? dir.filePath("mario") : QString(); // then cancelled
                            },
                            nullptr,
                            [&](QWidget *, const QString &path) { return asked.append(path), replace; }});
        const FamicomThread *worker = runWithoutDevice(tab, "readRamButton");
        QCOMPARE(shown, dialogs);
        QCOMPARE(asked.size(), questions);
        if (questions)
            QCOMPARE(asked.first(), dir.filePath("mario.sra"));
        // A worker that was never started still has an empty path, which tells a cancelled request
        // from a started one.
        QCOMPARE(worker->filePath, started ? dir.filePath("mario.sra") : QString());
        // Holds for the confirmed replacement too: without a device the operation yields no data,
        // and the old file must still be there.
        QVERIFY(QFile::exists(dir.filePath(existing)));
    }

    // The chosen .sra does not fit its format: the worker refuses it before
    // it looks for the device.
    void writeTakesTheFormatFromTheExtension()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("short.sra");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 100 bytes against the 32768 that the .sra format requires, so the size check has to
        // fail.
        file.write(QByteArray(100, '\0'));
        file.close();

        MainTab tab;
        const MainTab::FileAsk ask = [&](QWidget *, const QString &, const QString &, const QString &, QString *) {
            return path;
        };
        tab.setFileDialogs({ask, ask, nullptr});
        const FamicomThread *worker = runWithoutDevice(tab, "writeRamButton");
        // The format is already set on the worker although the file is then refused.
        QCOMPARE(worker->saveFormat, SaveFormat::Sra);
        const QString text = tab.findChild<QTextEdit *>()->toPlainText();
        QVERIFY2(text.contains("Read file :" + path + "\n" + path +
                               ": The file is 100 bytes; a .sra file has 32768 bytes.\n>Operation failure."),
                 qPrintable(text));
        // Discovery had no drive to find, so this message would appear if the worker had searched
        // before it checked the file.
        QVERIFY(!text.contains("Can not found device."));
    }
};

QTEST_MAIN(TestMainTabSaveFiles)
#include "test_main_tab_save_files.moc"
