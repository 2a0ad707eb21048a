// The Update tab against the emulated device (N64_PCB03_FW300, restarts
// without delay), with the real worker and a sleep that returns at once: a
// press updates the device to the release this build carries.

#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest>

#include "device/device.h"
#include "firmware/update_thread.h"
#include "ui/FirmwareUpdateTab.h"

class TestUpdateTabEmulator : public QObject
{
    Q_OBJECT

private slots:
    void aPressUpdatesTheDevice()
    {
        UpdateThread *worker = new UpdateThread; // the tab keeps it, as its own
        worker->setSleep([](int) {});
        FirmwareUpdateTab tab(worker, nullptr);
        QPushButton *button = tab.findChild<QPushButton *>(QStringLiteral("updateButton"));
        find_device_restrict(qgetenv("N64_EMU_MOUNT").constData());

        QSignalSpy finished(worker, &QThread::finished);
        button->click();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
        QCoreApplication::processEvents(); // the run's queued signals
        find_device_restrict(nullptr);

        const QStringList lines = tab.findChild<QTextEdit *>()->toPlainText().split(QLatin1Char('\n'));
        const int start = lines.indexOf(QStringLiteral("Starting update firmware , pelase wait..."));
        QVERIFY(start > 0);
        QCOMPARE(lines.value(start + 1), QStringLiteral("Current version is: N64_PCB03_FW300"));
        const int done = lines.indexOf(QStringLiteral("Update firmware successful."));
        QVERIFY2(done > start, qPrintable(lines.join(QLatin1Char('\n'))));
        QCOMPARE(lines.value(done + 1), QStringLiteral(">Success!"));
        QCOMPARE(lines.filter(QStringLiteral("Update success for bank: ")).size(), 18);
        QVERIFY(button->isEnabled());
        QProgressBar *bar = tab.findChild<QProgressBar *>();
        QVERIFY(bar->maximum() == 1 && bar->value() == 0);

        uint8_t id[FIRMWARE_ID_SIZE + 1] = {};
        QVERIFY(read_firmware_id(id, FIRMWARE_ID_SIZE));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(id)), QByteArray("N64_PCB03_FW312"));
    }
};

QTEST_MAIN(TestUpdateTabEmulator)
#include "test_update_tab_emulator.moc"
