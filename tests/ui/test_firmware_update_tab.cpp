/*
 * Drives the firmware update tab through its button, text and progress bar, with a scripted worker
 * standing in for the real update thread wherever a run is started. The worker emits its signals
 * from its own thread, so they reach the tab only when the test's event loop turns; a check made
 * straight after a click sees the tab before any of them. The tests follow a run from press to
 * result, a press in the last moments of a run, the lock held by a cartridge operation, and
 * closing during a run.
 */
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest>

#include <atomic>

#include "firmware/update_thread.h"
#include "ui/FirmwareUpdateTab.h"

namespace {

// The ceiling of a wait for a condition: a loaded machine can hold a thread for seconds.
const int WAIT_MS = 30000;

// A worker that reports a scripted run: one line, 5 of 18, then the result.
// With hold set, run() keeps its thread alive after the result until released
// (or asked to stop), as a real run does in its last moments.
class FakeWorker : public UpdateThread
{
public:
    // Handed to the error signal as it is: 1 prints success, 0 failure, and 2 only the rule.
    int result = 1;
    // Atomic because the test thread changes it while run() reads it.
    std::atomic<bool> hold{false};
    std::atomic<int> runs{0};
    // Starts without permits, so acquire() blocks; a release that comes first is kept for the next
    // acquire.
    QSemaphore release;

    // The extra permit lets a held run return; without it, waiting for the stopped thread would
    // never end.
    void requestStop() override
    {
        UpdateThread::requestStop();
        release.release();
    }

protected:
    void run() override
    {
        ++runs;
        emit log(QStringLiteral("worker line %1").arg(runs.load()));
        emit set_progress(5, 18);
        emit set_progress(1, 1);
        emit error(result);
        if (hold)
            release.acquire();
    }
};

// The tab answers the close question as told, and counts the questions.
class TestableTab : public FirmwareUpdateTab
{
public:
    explicit TestableTab(UpdateThread *worker) : FirmwareUpdateTab(worker, nullptr) {}
    bool answer = false;
    int asked = 0;

protected:
    // Answers at once, so no dialog waits for a user.
    bool confirmClose() override
    {
        ++asked;
        return answer;
    }
};

QPushButton *button(QWidget &tab)
{
    return tab.findChild<QPushButton *>(QStringLiteral("updateButton"));
}

QProgressBar *bar(QWidget &tab)
{
    return tab.findChild<QProgressBar *>();
}

// One entry per paragraph, empty ones included, so list positions can be compared.
QStringList lines(QWidget &tab)
{
    return tab.findChild<QTextEdit *>()->toPlainText().split(QLatin1Char('\n'));
}

// The idle bar is 0 of 1, not 0 of 0, which Qt would show as a busy indicator.
bool barIs(QWidget &tab, int value, int max)
{
    return bar(tab)->minimum() == 0 && bar(tab)->maximum() == max && bar(tab)->value() == value;
}

// Compared as a whole line with what the tab prints, so both texts must change together.
const QString STARTING = QStringLiteral("Starting update firmware , pelase wait...");

} // namespace

class TestFirmwareUpdateTab : public QObject
{
    Q_OBJECT

private slots:
    void startsIdleWithInstructions()
    {
        FirmwareUpdateTab tab;
        QCOMPARE(lines(tab).mid(0, 2), QStringList({"First turn off anti-virus software.",
                                                    "Next press \"Update Firmware\" to update firmware."}));
        QCOMPARE(button(tab)->text(), QStringLiteral("Update Firmware"));
        QVERIFY(button(tab)->isEnabled());
        QVERIFY(barIs(tab, 0, 1));
        QVERIFY(tab.updateThread()->parent() == nullptr);
    }

    void aRunFromPressToResult_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("ending");
        QTest::newRow("success") << 1 << QStringList({">Success!"});
        QTest::newRow("failure") << 0 << QStringList({">Operation failure."});
        QTest::newRow("other value: rule only") << 2 << QStringList();
    }

    void aRunFromPressToResult()
    {
        QFETCH(int, result);
        QFETCH(QStringList, ending);
        FakeWorker worker;
        worker.result = result;
        TestableTab tab(&worker);
        // Counting from here keeps the instructions already shown out of the comparisons.
        const int before = lines(tab).size();
        // Watching before the press: a fast worker may finish before click() returns.
        QSignalSpy finished(&worker, &QThread::finished);

        button(tab)->click();
        QVERIFY(!button(tab)->isEnabled());
        // Holds even if the worker is already done, as its log line is still queued.
        QCOMPARE(lines(tab).mid(before), QStringList({STARTING}));

        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, WAIT_MS);
        QCoreApplication::processEvents(); // the queued signals of the run
        // With success three lines are compared: the start, the worker's line and ">Success!".
        // With 2 the ending is empty and two are compared.
        QCOMPARE(lines(tab).mid(before, 2 + ending.size()), QStringList({STARTING, "worker line 1"}) + ending);
        QVERIFY(lines(tab).size() > before + 2 + ending.size()); // the rule
        QVERIFY(button(tab)->isEnabled());
        QVERIFY(barIs(tab, 0, 1));

        button(tab)->click(); // the same worker runs again
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, WAIT_MS);
        QCOMPARE(worker.runs.load(), 2);
    }

    void progressShowsBanksAndTheResultResetsIt()
    {
        FirmwareUpdateTab tab;
        // Puts the tab into its running state, so that the result has something to undo.
        tab.setEnabledButtons(false);
        tab.setProgress(5, 18);
        QVERIFY(barIs(tab, 5, 18));
        tab.print_error(2);
        QVERIFY(barIs(tab, 0, 1));
        QVERIFY(button(tab)->isEnabled());
    }

    void aPressWhileTheLastRunEndsIsNotLost()
    {
        FakeWorker worker;
        worker.hold = true;
        TestableTab tab(&worker);
        button(tab)->click();
        QTRY_VERIFY_WITH_TIMEOUT(button(tab)->isEnabled(), WAIT_MS); // result shown, thread not yet finished
        QVERIFY(worker.isRunning());

        // QThread::start() does nothing while the thread runs, so the tab has to remember this
        // press and start again later.
        button(tab)->click();
        QVERIFY(!button(tab)->isEnabled());
        // Cleared before the release, or the second run could see the hold and block as well.
        worker.hold = false;
        worker.release.release();
        QTRY_COMPARE_WITH_TIMEOUT(worker.runs.load(), 2, WAIT_MS);
        QVERIFY(worker.wait(WAIT_MS));
        QTRY_VERIFY_WITH_TIMEOUT(button(tab)->isEnabled(), WAIT_MS);
        QVERIFY(lines(tab).contains("worker line 2"));
    }

    void aCartridgeOperationKeepsTheButtonDisabled()
    {
        FakeWorker worker;
        TestableTab tab(&worker);
        QVERIFY(button(tab)->toolTip().isEmpty());
        tab.setCartridgeBusy(true);
        QVERIFY(!button(tab)->isEnabled());
        QCOMPARE(button(tab)->toolTip(), QStringLiteral("A cartridge operation is running."));
        // Called directly, past the disabled button, to reach the slot's own refusal.
        tab.push_update();
        QCOMPARE(lines(tab).last(),
                 QStringLiteral("The device is busy with a cartridge operation; update the firmware once it has finished."));
        QVERIFY(!worker.isRunning());
        QCOMPARE(worker.runs.load(), 0);
        tab.setCartridgeBusy(false);
        QVERIFY(button(tab)->isEnabled());
        QVERIFY(button(tab)->toolTip().isEmpty());
    }

    void closingDuringAnUpdateAsksAndStopsSafely()
    {
        FakeWorker worker;
        worker.hold = true;
        TestableTab tab(&worker);
        QVERIFY(tab.closeRequested()); // idle: nothing to ask
        QCOMPARE(tab.asked, 0);

        button(tab)->click();
        QTRY_VERIFY_WITH_TIMEOUT(worker.isRunning() || worker.runs.load() == 1, WAIT_MS);
        tab.answer = false;
        QVERIFY(!tab.closeRequested());
        QVERIFY(worker.isRunning());

        tab.answer = true;
        // The hold is still set here, so the run can end only through the permit from
        // requestStop().
        QVERIFY(tab.closeRequested()); // stops the run and waits for it
        QVERIFY(worker.isFinished());
        QCOMPARE(tab.asked, 2);
    }
};

QTEST_MAIN(TestFirmwareUpdateTab)
#include "test_firmware_update_tab.moc"
