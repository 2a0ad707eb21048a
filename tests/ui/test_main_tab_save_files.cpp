#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include "device/device.h"
#include "ops/famicom_thread.h"
#include "ui/MainTab.h"

namespace {

const QString EMULATOR_FILTERS = QStringLiteral(
    ";;EEPROM for emulators (*.eep);;SRAM for emulators (*.sra);;FlashRAM for emulators (*.fla)"
    ";;libretro N64 core save (*.srm);;All files (*)");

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
        QTest::newRow("read") << "readRamButton" << QString("N64 save (*.sav)" + EMULATOR_FILTERS);
        QTest::newRow("write") << "writeRamButton" << QString("N64 Save (*.sav)" + EMULATOR_FILTERS);
    }

    void dialogsOfferTheEmulatorFormatsAfterTheRawOne()
    {
        QFETCH(QString, button);
        QFETCH(QString, filter);
        MainTab tab;
        QString asked;
        const MainTab::FileAsk ask = [&](QWidget *, const QString &, const QString &, const QString &f) {
            asked = f;
            return QString(); // cancelled
        };
        tab.setFileDialogs({ask, ask});
        tab.findChild<QPushButton *>(button)->click();
        QCOMPARE(asked, filter);
    }

    // The chosen .sra does not fit its format: the worker refuses it before
    // it looks for the device.
    void writeTakesTheFormatFromTheExtension()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("short.sra");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(100, '\0'));
        file.close();

        MainTab tab;
        const MainTab::FileAsk ask = [&](QWidget *, const QString &, const QString &, const QString &) {
            return path;
        };
        tab.setFileDialogs({ask, ask});
        find_device_restrict("/nonexistent/n64-drive"); // never whatever emulator is mounted now
        tab.findChild<QPushButton *>("writeRamButton")->click();
        FamicomThread *worker = tab.famicomThread();
        QVERIFY(worker->wait(5000));
        QCoreApplication::processEvents(); // deliver the queued signals
        find_device_restrict(nullptr);
        QCOMPARE(worker->saveFormat, SaveFormat::Sra);
        const QString text = tab.findChild<QTextEdit *>()->toPlainText();
        QVERIFY2(text.contains("Read file :" + path + "\n" + path +
                               ": The file is 100 bytes; a .sra file has 32768 bytes.\n>Operation failure."),
                 qPrintable(text));
        QVERIFY(!text.contains("Can not found device."));
    }
};

QTEST_MAIN(TestMainTabSaveFiles)
#include "test_main_tab_save_files.moc"
