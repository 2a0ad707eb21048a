/*
 * Checks the main tab and its parts without a working device: greeting, button states, console
 * formatting, progress bar, transfer rate and keyboard order. Most cases call the tab's slots or
 * emit its worker's signals from the test thread, where they take effect at once, and then compare
 * the whole console text. Only the last case starts the worker thread, aimed at a path with no
 * device, and has to turn the event loop before the result shows. The expected texts are built
 * from the greeting and the rule, so a change in either reaches many cases.
 */
#include <QComboBox>
#include <QProgressBar>
#include <QRegularExpression>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include "device/device.h"
#include "ops/famicom_thread.h"
#include "ui/Console.h"
#include "ui/MainTab.h"
#include "ui/Settings.h"
#include "ui/TransferRate.h"

namespace {

// The ceiling of a wait for a condition: a loaded machine can hold a thread for seconds.
const int WAIT_MS = 30000;

// The order matters: the tooltips below and the button texts in the greeting test are matched to
// these names by index. Cancel is left out because its state is the opposite of theirs.
const char *const ACTION_BUTTONS[] = {"infoButton", "dumpButton", "flashButton", "readRamButton",
                                      "writeRamButton"};
const QStringList ACTION_TIPS = {"Show cartridge information!", "Dump ROM from cartridge!",
                                 "Flash ROM to a writeable cartridge!", "Read SRAM from cartridge!",
                                 "Write SRAM to cartridge!"};

QPushButton *button(MainTab &tab, const char *name)
{
    return tab.findChild<QPushButton *>(QLatin1String(name));
}

// Looks for the base type, which also matches a subclass such as the tab's console.
QTextEdit *console(MainTab &tab)
{
    return tab.findChild<QTextEdit *>();
}

QProgressBar *bar(MainTab &tab)
{
    return tab.findChild<QProgressBar *>();
}

// True when the action buttons are `enabled` and Cancel is the opposite.
bool buttonsAre(MainTab &tab, bool enabled)
{
    // One button out of step makes the answer false for either value of `enabled`, so a mixed
    // state is never taken for running or idle.
    for (const char *name : ACTION_BUTTONS)
        if (button(tab, name)->isEnabled() != enabled)
            return false;
    return button(tab, "cancelButton")->isEnabled() == !enabled;
}

bool barIsEmpty(MainTab &tab)
{
    return bar(tab)->minimum() == 0 && bar(tab)->maximum() == 1 && bar(tab)->value() == 0;
}

// A paragraph made from <hr> carries the ruler property.
int ruleCount(const QTextDocument *doc)
{
    // Only the presence of the property counts, not its value; the other paragraphs of an entry do
    // not carry it.
    int rules = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        if (b.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
            ++rules;
    return rules;
}

// The greeting's trailing CR LF pairs leave three empty paragraphs.
const QString STARTUP_TEXT = QStringLiteral("Kestu Driver Series for N64 3.0 started.\n"
                                            "Not all functions support all dumper device.\n"
                                            "\n"
                                            "\n");

// What "<hr><br>" adds to the plain text: a new paragraph, the rule and the
// empty line after it.
const QString RULE_TEXT = QStringLiteral("\n\n\n\n");

// The console's text after the greeting and the given entries.
QString afterGreeting(const QString &entries)
{
    // The greeting ends in an empty paragraph, and an appended entry opens a new one after it,
    // hence the extra line break.
    return STARTUP_TEXT + QLatin1Char('\n') + entries;
}

} // namespace

class TestMainTab : public QObject
{
    Q_OBJECT

private slots:
    void startsIdleWithGreeting()
    {
        MainTab tab;
        QCOMPARE(console(tab)->toPlainText(), STARTUP_TEXT);
        QVERIFY(buttonsAre(tab, true));
        QVERIFY(barIsEmpty(tab));

        const QStringList texts = {"Info", "Dump", "FLASH", "Read RAM", "Write RAM"};
        // Five is the length of ACTION_BUTTONS, and of both text lists.
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(button(tab, ACTION_BUTTONS[i])->text(), texts[i]);
            QCOMPARE(button(tab, ACTION_BUTTONS[i])->toolTip(), ACTION_TIPS[i]);
        }
        QCOMPARE(button(tab, "cancelButton")->text(), QStringLiteral("Cancel"));
        QVERIFY(button(tab, "cancelButton")->toolTip().isEmpty());
    }

    // While the firmware update holds the device the disabled actions say
    // why; afterwards they are enabled with their own tooltips again.
    void firmwareUpdateDisablesTheActionsWithAReason()
    {
        MainTab tab;
        tab.setFirmwareBusy(true);
        for (const char *name : ACTION_BUTTONS) {
            QVERIFY(!button(tab, name)->isEnabled());
            QCOMPARE(button(tab, name)->toolTip(), QStringLiteral("A firmware update is running."));
        }
        // Cancel is off as well, since this tab has no operation to cancel. buttonsAre(tab, false)
        // would expect it to be on, so the buttons are checked one by one.
        QVERIFY(!button(tab, "cancelButton")->isEnabled());
        QVERIFY(button(tab, "cancelButton")->toolTip().isEmpty());

        tab.setFirmwareBusy(false);
        QVERIFY(buttonsAre(tab, true));
        for (int i = 0; i < 5; ++i)
            QCOMPARE(button(tab, ACTION_BUTTONS[i])->toolTip(), ACTION_TIPS[i]);
    }

    void consoleLooksFixed()
    {
        Console c;
        QVERIFY(c.isReadOnly());
        QCOMPARE(c.minimumWidth(), 400);
        QCOMPARE(c.font().family(), QStringLiteral("Courier"));
        QCOMPARE(c.font().pointSize(), 9);
        // A palette keeps a colour for each group, so the background could otherwise change when
        // the window loses focus or the console is disabled.
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            QCOMPARE(c.palette().color(group, QPalette::Base), QColor(112, 146, 190, 255));
    }

    void printError_data()
    {
        QTest::addColumn<int>("err");
        QTest::addColumn<QString>("text");
        QTest::newRow("failure") << 0 << afterGreeting(">Operation failure." + RULE_TEXT);
        QTest::newRow("success") << 1 << afterGreeting(">Success!" + RULE_TEXT);
        // No entry is printed before the rule here, so the rule's own first line break follows the
        // greeting directly and afterGreeting() would add one too many.
        QTest::newRow("other value: rule only") << 2 << STARTUP_TEXT + RULE_TEXT;
    }

    void printError()
    {
        QFETCH(int, err);
        QFETCH(QString, text);
        MainTab tab;
        // Starts from a running state with a quarter of the bar filled (512 of 2048), so that the
        // reset of buttons and bar can be seen.
        tab.setEnabledButtons(false);
        tab.setProgress(512, 2048);

        tab.print_error(err);

        QCOMPARE(console(tab)->toPlainText(), text);
        QCOMPARE(ruleCount(console(tab)->document()), 1);
        QVERIFY(buttonsAre(tab, true));
        QVERIFY(barIsEmpty(tab));
    }

    void setProgressShowsBytesDone()
    {
        MainTab tab;
        tab.setProgress(512, 2048);
        QCOMPARE(bar(tab)->minimum(), 0);
        QCOMPARE(bar(tab)->maximum(), 2048);
        QCOMPARE(bar(tab)->value(), 512);
    }

    void setEnabledButtonsKeepsCancelOpposite()
    {
        MainTab tab;
        tab.setEnabledButtons(false);
        QVERIFY(buttonsAre(tab, false));
        tab.setEnabledButtons(true);
        QVERIFY(buttonsAre(tab, true));
    }

    void entriesAreRichOnlyWhenTheyStartLikeMarkup_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("rules");
        // The first of the rule's four line breaks is already in the "first\n" that the test puts
        // in front, so three remain.
        QTest::newRow("rule") << QStringLiteral("<hr><br>") << RULE_TEXT.mid(1) << 1;
        QTest::newRow("result line") << QStringLiteral(">Success!") << QStringLiteral(">Success!") << 0;
        // A tag later in the line still makes the entry rich: the tags vanish and only "Saved x"
        // is left.
        QTest::newRow("markup after text") << QStringLiteral("Saved <b>x</b>") << QStringLiteral("Saved x") << 0;
        // CR LF and LF each give one line break, with no stray CR in the text.
        QTest::newRow("plain line breaks") << QStringLiteral("a\r\nb\nc") << QStringLiteral("a\nb\nc") << 0;
        QTest::newRow("path") << QStringLiteral("C:/dumps/game 1.n64") << QStringLiteral("C:/dumps/game 1.n64")
                              << 0;
    }

    void entriesAreRichOnlyWhenTheyStartLikeMarkup()
    {
        QFETCH(QString, entry);
        QFETCH(QString, shown);
        QFETCH(int, rules);
        Console c;
        // Gives the entry a plain neighbour, so that the break between two entries is part of the
        // comparison.
        c.appendLine(QStringLiteral("first"));
        c.appendLine(entry);
        QCOMPARE(c.toPlainText(), QStringLiteral("first\n") + shown);
        QCOMPARE(ruleCount(c.document()), rules);
        QVERIFY(c.textCursor().atEnd());
    }

    void flashIsNotEnabled()
    {
        MainTab tab;
        // The refusal is a single line without a result or rule, and the buttons never leave their
        // idle state.
        button(tab, "flashButton")->click();
        QCOMPARE(console(tab)->toPlainText(), afterGreeting("Not enabled in this client"));
        QVERIFY(buttonsAre(tab, true));
    }

    void workerSignalsReachTheTab()
    {
        MainTab tab;
        FamicomThread *worker = tab.famicomThread();
        QVERIFY(worker->parent() == nullptr);
        QVERIFY(worker->filePath.isEmpty() && worker->scriptPath.isEmpty());
        tab.setEnabledButtons(false);

        // The worker object belongs to the test thread and the signals are emitted there, so they
        // are delivered directly and no event loop is needed before the checks.
        emit worker->log(QStringLiteral("Reading ROM"));
        emit worker->set_progress(3, 4);
        QCOMPARE(bar(tab)->value(), 3);
        QCOMPARE(bar(tab)->maximum(), 4);
        // The result both prints its line and ends the running state set above.
        emit worker->error(1);
        QVERIFY(console(tab)->toPlainText().endsWith("\nReading ROM\n>Success!" + RULE_TEXT));
        QVERIFY(buttonsAre(tab, true));
    }

    // Cancel is heard at once: the console says so and Cancel is not
    // offered again; the operation stops at its next safe point.
    void cancelSaysSoAtOnce()
    {
        MainTab tab;
        FamicomThread *worker = tab.famicomThread();
        tab.setEnabledButtons(false); // Cancel is clickable only while running
        button(tab, "cancelButton")->click();
        // The request is recorded even though no run is under way; the click alone sets it.
        QCOMPARE(worker->cancelRequested.load(), 1);
        QCOMPARE(console(tab)->toPlainText(), afterGreeting(QStringLiteral("Cancelling\u2026")));
        QVERIFY(!button(tab, "cancelButton")->isEnabled());
        // The actions stay off until a result arrives, so for now all six buttons are disabled, a
        // state that buttonsAre() reports as false either way.
        for (const char *name : ACTION_BUTTONS)
            QVERIFY(!button(tab, name)->isEnabled());
    }

    // A click on a rule puts the text cursor into its paragraph; the entries
    // after it stay plain, and the next rule is the only other one.
    void aClickOnARuleStaysWithIt()
    {
        Console c;
        c.resize(400, 300);
        c.show();
        // The click below needs a window with a real layout, or the rule's rectangle would mean
        // nothing.
        QVERIFY(QTest::qWaitForWindowExposed(&c, WAIT_MS));
        c.appendLine(QStringLiteral("first"));
        c.appendLine(QStringLiteral("<hr><br>"));
        // Walks to the first paragraph with the ruler property; the loop ends on an invalid block
        // if there is none.
        QTextBlock rule = c.document()->begin();
        while (rule.isValid() && !rule.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
            rule = rule.next();
        QVERIFY(rule.isValid());
        // cursorRect() gives viewport coordinates, so the click goes to the viewport and not to
        // the console widget itself.
        QTest::mouseClick(c.viewport(), Qt::LeftButton, {}, c.cursorRect(QTextCursor(rule)).center());
        QCOMPARE(c.textCursor().block(), rule);
        c.appendLine(QStringLiteral("second"));
        c.appendLine(QStringLiteral("third"));
        // Still one: neither new entry took over the ruler property from the paragraph the cursor
        // stands in.
        QCOMPARE(ruleCount(c.document()), 1);
        c.appendLine(QStringLiteral("<hr><br>"));
        QCOMPARE(ruleCount(c.document()), 2);
        QVERIFY(c.toPlainText().contains(QStringLiteral("\nsecond\nthird\n")));
    }

    // Rate and time left join the percentage once two steps of a transfer
    // were seen; the result puts the bar back to its plain percentage.
    void barTellsRateAndTimeLeft()
    {
        MainTab tab;
        tab.setEnabledButtons(false);
        // 1 MiB of 12 MiB is 8.3 %, shown as 8%. A single step gives no time span, so no rate
        // follows.
        tab.setProgress(1048576, 12582912);
        QCOMPARE(bar(tab)->text(), QStringLiteral("8%"));
        // Puts measurable time between the two steps; a rate needs a span above zero.
        QTest::qWait(50);
        tab.setProgress(2097152, 12582912);
        // Only the form is checked, as the rate depends on the machine. 2 MiB of 12 MiB is 16.7 %,
        // cut to 16%.
        const QRegularExpression shown(QStringLiteral("^16% \u00b7 \\d+(\\.\\d)? [MK]iB/s \u00b7 \\d+:\\d\\d left$"));
        QVERIFY2(shown.match(bar(tab)->text()).hasMatch(), qPrintable(bar(tab)->text()));
        tab.print_error(1);
        QCOMPARE(bar(tab)->text(), QStringLiteral("0%"));
    }

    void rateText_data()
    {
        QTest::addColumn<QList<qint64>>("steps"); // done, total, ms; three at a time
        QTest::addColumn<QString>("text");
        // One step has nothing to be measured against, so the text stays empty.
        QTest::newRow("one step") << QList<qint64>{1048576, 12582912, 500} << QString();
        // From 1 MiB to 3 MiB in one second is 2 MiB/s. The 9 MiB left need 4.5 s, rounded up to
        // 0:05.
        QTest::newRow("2 MiB/s") << QList<qint64>{1048576, 12582912, 500, 3145728, 12582912, 1500}
                                 << QStringLiteral("2.0 MiB/s \u00b7 0:05 left");
        // 1 MiB in one second leaves 9 MiB, which is exactly 9 s.
        QTest::newRow("rounded up") << QList<qint64>{0, 10485760, 0, 1048576, 10485760, 1000}
                                    << QStringLiteral("1.0 MiB/s \u00b7 0:09 left");
        // 10240 bytes in one second. The remaining 67098624 bytes need 6552.6 s, rounded up to
        // 6553 s, which is 1 h 49 min 13 s; hours appear only when needed.
        QTest::newRow("slow, long") << QList<qint64>{0, 67108864, 0, 10240, 67108864, 1000}
                                    << QStringLiteral("10 KiB/s \u00b7 1:49:13 left");
        // The steps of the first transfer must not count. From 512 to 1024 bytes in 100 ms is 5
        // KiB/s, and the last 1024 bytes need 0.2 s, rounded up to 0:01.
        QTest::newRow("a new transfer starts again")
            << QList<qint64>{1048576, 2097152, 0, 2097152, 2097152, 100, 512, 2048, 200, 1024, 2048, 300}
            << QStringLiteral("5 KiB/s \u00b7 0:01 left");
        // Nothing is left to transfer, so there is no time to tell.
        QTest::newRow("done") << QList<qint64>{0, 2048, 0, 2048, 2048, 10} << QString();
    }

    void rateText()
    {
        QFETCH(QList<qint64>, steps);
        QFETCH(QString, text);
        TransferRate rate;
        rate.restart();
        // Takes the list in threes; the bound keeps the last index inside it.
        for (int i = 0; i + 2 < steps.size(); i += 3)
            rate.step(steps[i], steps[i + 1], steps[i + 2]);
        QCOMPARE(rate.text(), text);
    }

    // Tab walks the tab as it is laid out, and Enter presses the button
    // that has the focus.
    void keyboardFollowsTheLayout()
    {
        MainTab tab;
        // The focus chain also links widgets that Tab skips, such as labels, so the ones that
        // accept Tab are collected first and used as a filter.
        QList<QWidget *> wanted;
        for (QWidget *w : tab.findChildren<QWidget *>())
            if (w->focusPolicy() & Qt::TabFocus)
                wanted.append(w);
        QWidget *first = tab.findChild<QComboBox *>();
        QList<QWidget *> order;
        // The chain is a ring: the walk ends back at the first list, or after 40 kept widgets
        // should it never return there.
        QWidget *w = first;
        do {
            if (wanted.contains(w))
                order << w;
            w = w->nextInFocusChain();
        } while (w != first && order.size() < 40);
        const QList<QWidget *> afterPanel = {button(tab, "infoButton"),     button(tab, "dumpButton"),
                                             button(tab, "flashButton"),    button(tab, "readRamButton"),
                                             button(tab, "writeRamButton"), console(tab),
                                             button(tab, "cancelButton")};
        // The last seven stops must be exactly these, in this order, with Cancel after the
        // console.
        QCOMPARE(order.mid(order.size() - afterPanel.size()), afterPanel);
        Settings *panel = tab.findChild<Settings *>();
        // Whatever comes before them has to lie inside the settings panel, without fixing its
        // inner order.
        for (QWidget *control : order.mid(0, order.size() - afterPanel.size()))
            QVERIFY2(panel->isAncestorOf(control), qPrintable(control->objectName()));
        QVERIFY(order.size() > afterPanel.size());

        // Return is the main key and Enter the one on the keypad; Qt reports them as different
        // keys. Outside a dialog a QPushButton answers neither by default.
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            QTest::keyClick(button(tab, "flashButton"), key);
            QVERIFY(console(tab)->toPlainText().endsWith(QStringLiteral("Not enabled in this client")));
        }
        // Exactly one press for each key.
        QCOMPARE(console(tab)->toPlainText().count(QStringLiteral("Not enabled in this client")), 2);
    }

    void workerRunEndsWithOneResult()
    {
        MainTab tab;
        FamicomThread *worker = tab.famicomThread();
        QTemporaryDir dir; // a dump's file that could be written, so the run goes on to the device
        worker->filePath = dir.filePath("game.z64");
        // Applies to the whole program, not to this tab, so it is lifted again further down.
        find_device_restrict("/nonexistent/n64-drive"); // not whatever emulator is mounted now
        // A cancel left over from before the start must not end this run: the request is back at 0
        // afterwards, and the text is that of a missing device, not of a cancelled operation.
        worker->canceled();
        tab.setEnabledButtons(false);
        worker->start();
        // wait() blocks the test thread, so the signals of the run pile up in its queue until
        // processEvents() below.
        QVERIFY(worker->wait(WAIT_MS));
        QCoreApplication::processEvents(); // deliver the queued signals
        QCOMPARE(worker->cancelRequested.load(), 0);
        QCOMPARE(console(tab)->toPlainText(),
                 afterGreeting("Can not found device.\nCheck that the dumper is plugged in and its drive is "
                               "mounted.\n>Operation failure." + RULE_TEXT));
        find_device_restrict(nullptr);
        QCOMPARE(ruleCount(console(tab)->document()), 1);
        QVERIFY(buttonsAre(tab, true));
        QVERIFY(barIsEmpty(tab));
    }
};

// Creates the QApplication the widgets need. The .moc file included after it is required because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestMainTab)
#include "test_main_tab.moc"
