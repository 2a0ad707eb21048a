/*
 * Runs the firmware update from a button press to its reported result, with the work on a separate
 * thread and all widget changes on the GUI thread. A press starts the worker, whose queued signals
 * feed the console and progress bar and finally report success or failure. Two flags steer the
 * button: one remembers a press made while the previous run was still returning, the other that a
 * cartridge operation holds the device. Closing goes through closeRequested, which drops a
 * remembered press, asks the worker to stop and waits for it.
 */
#include "ui/FirmwareUpdateTab.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "firmware/update_thread.h"
#include "ui/Console.h"

FirmwareUpdateTab::FirmwareUpdateTab(QWidget *parent)
    : FirmwareUpdateTab(new UpdateThread, parent)
{
}

FirmwareUpdateTab::FirmwareUpdateTab(UpdateThread *updateWorker, QWidget *parent)
    : QWidget(parent)
{
    console = new Console(this);
    progressBar = new QProgressBar(this);
    updateButton = new QPushButton(tr("Update Firmware"), this);
    updateButton->setObjectName(QStringLiteral("updateButton"));
    buttonLayout = new QVBoxLayout;
    consoleLayout = new QVBoxLayout;
    progressLayout = new QHBoxLayout;
    mainLayout = new QVBoxLayout;

    buttonLayout->addWidget(updateButton);
    consoleLayout->addWidget(console);
    progressLayout->addWidget(progressBar);
    mainLayout->addLayout(buttonLayout);
    mainLayout->addLayout(consoleLayout);
    mainLayout->addLayout(progressLayout);
    setLayout(mainLayout);

    connect(updateButton, &QPushButton::clicked, this, &FirmwareUpdateTab::push_update);

    // Created in the GUI thread, so signals emitted by run() arrive queued.
    worker = updateWorker;
    connect(worker, &UpdateThread::set_progress, this, &FirmwareUpdateTab::setProgress);
    connect(worker, &UpdateThread::error, this, &FirmwareUpdateTab::print_error);
    connect(worker, &UpdateThread::log, this, &FirmwareUpdateTab::info);
    // This arrives after run() has returned, when the thread can be started again; the result
    // signal comes too early for that.
    connect(worker, &QThread::finished, this, &FirmwareUpdateTab::startPendingRun);

    progressBar->setMinimum(0);
    progressBar->setMaximum(1);
    progressBar->setValue(0);

    console->appendLine(tr("First turn off anti-virus software."));
    console->appendLine(tr("Next press \"Update Firmware\" to update firmware."));
    console->appendLine(tr("\r\n"));
}

void FirmwareUpdateTab::push_update()
{
    // This slot can also be called without the button, so the disabled state alone does not keep
    // an update from starting.
    if (cartridgeBusy) {
        info(tr("The device is busy with a cartridge operation; update the firmware once it has finished."));
        return;
    }
    updateButton->setEnabled(false);
    // The worker emits its result just before run() returns: a press in that
    // moment starts the next run as soon as the thread has finished.
    if (worker->isRunning())
        runPending = true;
    else
        worker->start(QThread::NormalPriority);
    // The worker's messages wait in the event queue until this slot returns, so this entry
    // precedes those of the run just started.
    info(tr("Starting update firmware , pelase wait..."));
}

void FirmwareUpdateTab::startPendingRun()
{
    // Each finished run ends up here, and without a remembered press there is nothing to start.
    if (!runPending)
        return;
    // Cleared before starting, or the end of this run would start yet another.
    runPending = false;
    worker->start(QThread::NormalPriority);
}

void FirmwareUpdateTab::info(QString text)
{
    console->appendLine(text);
}

void FirmwareUpdateTab::setEnabledButtons(bool stan)
{
    updateButton->setEnabled(stan);
}

void FirmwareUpdateTab::setProgress(int ile, int max)
{
    // The range is set before the value because QProgressBar ignores a value outside its range:
    // from the idle range 0 to 1, a report of 5 out of 10 would be lost the other way round.
    progressBar->setMinimum(0);
    progressBar->setMaximum(max);
    progressBar->setValue(ile);
}

// Ends a run on screen: 0 prints failure and 1 success, while other codes print only the rule. The
// bar returns to its idle state, 0 of 1, in each case.
void FirmwareUpdateTab::print_error(int err)
{
    if (err == 0)
        console->appendLine(tr(">Operation failure."));
    else if (err == 1)
        console->appendLine(tr(">Success!"));
    console->appendLine(QStringLiteral("<hr><br>"));
    progressBar->setMinimum(0);
    progressBar->setMaximum(1);
    progressBar->setValue(0);
    // A run already pressed for keeps the button disabled until it ends.
    setEnabledButtons(!runPending && !cartridgeBusy);
}

void FirmwareUpdateTab::setCartridgeBusy(bool busy)
{
    cartridgeBusy = busy;
    // The button has no tooltip of its own; while disabled for this, it says why.
    updateButton->setToolTip(busy ? tr("A cartridge operation is running.") : QString());
    // During a run or with one pending the button stays as it is; print_error reads the flag
    // stored above when the result arrives.
    if (!worker->isRunning() && !runPending)
        setEnabledButtons(!busy);
}

bool FirmwareUpdateTab::closeRequested()
{
    // A remembered press counts as a running update, since it would start one as soon as the
    // thread finishes.
    if (!worker->isRunning() && !runPending)
        return true;
    if (!confirmClose())
        return false;
    // Dropped before the wait, so the finished signal handled afterwards cannot start a new update
    // while the window closes.
    runPending = false;
    worker->requestStop();
    // Blocks the GUI thread until run() returns, so the worker's queued messages are not shown
    // meanwhile.
    worker->wait();
    return true;
}

bool FirmwareUpdateTab::confirmClose()
{
    // No is the default button, so pressing Enter keeps the window open and the update running.
    return QMessageBox::question(this, tr("Firmware update"),
                                 tr("A firmware update is running. Close anyway?\n\n"
                                    "The update stops once the bank it is writing is done; the device "
                                    "then stays in its bootloader until the next update."),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}
