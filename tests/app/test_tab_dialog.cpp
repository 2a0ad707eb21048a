#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include "app/TabDialog.h"
#include "device/device_lock.h"
#include "firmware/update_thread.h"
#include "ops/famicom_thread.h"
#include "ui/FirmwareUpdateTab.h"
#include "ui/MainTab.h"
#include "ui/TabAbout.h"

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
        QTRY_COMPARE_WITH_TIMEOUT(cartridgeDone.count(), 1, 5000); // may finish before wait() could begin
        QCoreApplication::processEvents();
        QVERIFY(!updateEnabledMeanwhile);
        QVERIFY(update->isEnabled());

        bool mainEnabledMeanwhile = true;
        UpdateThread *firmware = updateTab->updateThread();
        connect(firmware, &UpdateThread::log, &window,
                [&] { mainEnabledMeanwhile = info->isEnabled() || cancel->isEnabled(); });
        QSignalSpy updateDone(firmware, &QThread::finished);
        update->click();
        QTRY_COMPARE_WITH_TIMEOUT(updateDone.count(), 1, 5000);
        QCoreApplication::processEvents();
        QVERIFY(!mainEnabledMeanwhile);
        QVERIFY(info->isEnabled());
        QVERIFY(!cancel->isEnabled());
    }

    void closingStopsARunningCartridgeOperation()
    {
        TabDialog window;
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
        const bool stopped = cartridge->isFinished();
        cartridge->canceled();
        cartridge->wait();
        disconnect(hold);
        QVERIFY(stopped);
    }

    void escapeClosesTheWindow()
    {
        TabDialog window;
        window.setWindowFlags(Qt::Window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The application quits only from inside its event loop.
        QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
        bool timedOut = false;
        QTimer::singleShot(0, &window, [&window] { QTest::keyClick(&window, Qt::Key_Escape); });
        QTimer::singleShot(5000, &window, [&timedOut] { timedOut = true; QCoreApplication::quit(); });
        QCoreApplication::exec();
        QVERIFY(!timedOut);
        QVERIFY(!window.isVisible());
        QCOMPARE(lastClosed.count(), 1);
    }
};

QTEST_MAIN(TestTabDialog)
#include "test_tab_dialog.moc"
