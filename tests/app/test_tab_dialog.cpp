#include <QApplication>
#include <QPushButton>
#include <QTextEdit>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <QFile>
#include <QTemporaryDir>

#include <atomic>

#include "app/TabDialog.h"
#ifdef N64_MAPPER_SOURCE
#include "model_platform.h"
#endif
#include "device/device_lock.h"
#include "firmware/update_thread.h"
#include "ops/famicom_thread.h"
#include "ui/FirmwareUpdateTab.h"
#include "ui/MainTab.h"
#include "ui/TabAbout.h"

namespace {
// The ceiling of a wait for a condition: a loaded machine can hold a thread for seconds.
const int WAIT_MS = 30000;
} // namespace

// Answers the close question as a person would, and keeps what it showed.
class AnsweringDialog : public TabDialog
{
public:
    explicit AnsweringDialog(bool yes) : yes(yes) {}
    int asked = 0;
    QStringList reports;

protected:
    bool confirmStop() override
    {
        ++asked;
        return yes;
    }
    void stopReport(const QString &text) override { reports << text; }

private:
    bool yes;
};

class TestTabDialog : public QObject
{
    Q_OBJECT

private slots:
    // This file and TabDialog.cpp are compiled again on the first build of
    // each day, so both carry the date of the same build.
    void titleEndsWithTheBuildDate()
    {
        TabDialog window;
        QCOMPARE(window.windowTitle(), QStringLiteral("N64 Driver 3.0 build - " __DATE__));
    }

    void tabsInOrderMainFirst()
    {
        TabDialog window;
        QTabWidget *tabs = window.findChild<QTabWidget *>();
        QVERIFY(tabs);
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), QStringLiteral("N64"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Update"));
        QCOMPARE(tabs->tabText(2), QStringLiteral("About"));
        QVERIFY(qobject_cast<MainTab *>(tabs->widget(0)));
        QVERIFY(qobject_cast<FirmwareUpdateTab *>(tabs->widget(1)));
        QVERIFY(qobject_cast<TabAbout *>(tabs->widget(2)));
        QCOMPARE(tabs->currentIndex(), 0);
    }

    void eachTabWaitsWhileTheOtherRuns()
    {
        TabDialog window;
        MainTab *mainTab = window.findChild<MainTab *>();
        FirmwareUpdateTab *updateTab = window.findChild<FirmwareUpdateTab *>();
        QPushButton *info = mainTab->findChild<QPushButton *>(QStringLiteral("infoButton"));
        QPushButton *cancel = mainTab->findChild<QPushButton *>(QStringLiteral("cancelButton"));
        QPushButton *update = updateTab->findChild<QPushButton *>(QStringLiteral("updateButton"));

        // The test holds the device, so both workers are refused at once and
        // touch no drive of this machine. Each worker's log line arrives
        // between its started and finished.
        DeviceLock held;
        QVERIFY(held.owned());
        bool updateEnabledMeanwhile = true;
        FamicomThread *cartridge = mainTab->famicomThread();
        connect(cartridge, &FamicomThread::log, &window, [&] { updateEnabledMeanwhile = update->isEnabled(); });
        QSignalSpy cartridgeDone(cartridge, &QThread::finished);
        cartridge->start();
        QTRY_COMPARE_WITH_TIMEOUT(cartridgeDone.count(), 1, WAIT_MS); // may finish before wait() could begin
        QCoreApplication::processEvents();
        QVERIFY(!updateEnabledMeanwhile);
        QVERIFY(update->isEnabled());

        bool mainEnabledMeanwhile = true;
        UpdateThread *firmware = updateTab->updateThread();
        connect(firmware, &UpdateThread::log, &window,
                [&] { mainEnabledMeanwhile = info->isEnabled() || cancel->isEnabled(); });
        QSignalSpy updateDone(firmware, &QThread::finished);
        update->click();
        QTRY_COMPARE_WITH_TIMEOUT(updateDone.count(), 1, WAIT_MS);
        QCoreApplication::processEvents();
        QVERIFY(!mainEnabledMeanwhile);
        QVERIFY(info->isEnabled());
        QVERIFY(!cancel->isEnabled());
    }

    // Closing during a cartridge operation asks first, No by default: No
    // keeps the window and the run; Yes stops the run before the window goes.
    void closingAsksBeforeStoppingACartridgeOperation()
    {
        for (const bool yes : {false, true}) {
            AnsweringDialog window(yes);
            window.show();
            FamicomThread *cartridge = window.findChild<MainTab *>()->famicomThread();
            // The test holds the device, so the worker's first line is its refusal;
            // there it stays inside run() until it is cancelled.
            DeviceLock held;
            QVERIFY(held.owned());
            QSemaphore inRun;
            auto hold = connect(cartridge, &FamicomThread::log, cartridge, [&] {
                inRun.release();
                for (int i = 0; i < 10000 && !cartridge->cancelRequested; ++i)
                    QThread::msleep(1);
            }, Qt::DirectConnection);
            cartridge->start();
            inRun.acquire();
            window.reject();
            QCOMPARE(window.asked, 1);
            QCOMPARE(cartridge->isFinished(), yes);
            QCOMPARE(window.isVisible(), !yes);
            QVERIFY(window.reports.isEmpty()); // nothing was written
            cartridge->canceled();
            cartridge->wait();
            disconnect(hold);
        }
    }

#ifdef N64_MAPPER_SOURCE
    // A save write stopped by the close after its first block went out: the
    // lines that name the backup would close with the console, so they are
    // shown before the window goes.
    void closingDuringAWriteNamesTheBackup()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toLocal8Bit());
        emu::DeviceConfig config;
        config.rom.assign(4096, 0x5A);
        config.save_type = emu::SaveType::Eeprom16k;
        emu::DeviceModel model(config);
        QVERIFY(ModelPlatform::install(model));

        AnsweringDialog window(true);
        FamicomThread *worker = window.findChild<MainTab *>()->famicomThread();
        worker->scriptPath = QStringLiteral(N64_MAPPER_SOURCE);
        worker->filePath = dir.filePath(QStringLiteral("new.sav"));
        QFile input(worker->filePath);
        QVERIFY(input.open(QIODevice::WriteOnly));
        input.write(QByteArray(2048, '\x33'));
        input.close();
        worker->mode = OP_WRITE_SAVE;
        worker->eepType = EEP_EEPROM;
        worker->ramSize = 2048;
        // Held after the first block until the close has asked for the stop.
        std::atomic<bool> writing{false};
        QSemaphore firstBlock;
        auto watchLog = connect(worker, &FamicomThread::log, worker, [&](const QString &line) {
            if (line == QLatin1String("Start write save..."))
                writing = true;
        }, Qt::DirectConnection);
        auto watchProgress = connect(worker, &FamicomThread::set_progress, worker, [&](int done, int total) {
            if (!writing || done == total || firstBlock.available() || worker->cancelRequested)
                return;
            firstBlock.release();
            for (int i = 0; i < 10000 && !worker->cancelRequested; ++i)
                QThread::msleep(1);
        }, Qt::DirectConnection);
        worker->start();
        firstBlock.acquire();
        window.reject();
        disconnect(watchLog);
        disconnect(watchProgress);
        ModelPlatform::uninstall();
        QVERIFY(worker->isFinished());
        QCOMPARE(window.reports.size(), 1);
        QVERIFY2(window.reports[0].startsWith(QStringLiteral("The cartridge's save may now be partly written. The old "
                                                             "save is in ")),
                 qPrintable(window.reports[0]));
    }
#endif

    // In the window, Enter presses the focused button, not the dialog's default.
    void enterPressesTheFocusedButton()
    {
        TabDialog window;
        window.setWindowFlags(Qt::Window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, WAIT_MS));
        MainTab *mainTab = window.findChild<MainTab *>();
        QPushButton *flash = mainTab->findChild<QPushButton *>(QStringLiteral("flashButton"));
        flash->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(flash->hasFocus(), WAIT_MS);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(mainTab->findChild<QTextEdit *>()->toPlainText().endsWith(QStringLiteral("Not enabled in this client")));
        QVERIFY(window.isVisible());
    }

    void escapeClosesTheWindow()
    {
        TabDialog window;
        window.setWindowFlags(Qt::Window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, WAIT_MS));
        // The application quits only from inside its event loop.
        QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
        bool timedOut = false;
        QTimer::singleShot(0, &window, [&window] { QTest::keyClick(&window, Qt::Key_Escape); });
        QTimer::singleShot(WAIT_MS, &window, [&timedOut] { timedOut = true; QCoreApplication::quit(); });
        QCoreApplication::exec();
        QVERIFY(!timedOut);
        QVERIFY(!window.isVisible());
        QCOMPARE(lastClosed.count(), 1);
    }
};

QTEST_MAIN(TestTabDialog)
#include "test_tab_dialog.moc"
