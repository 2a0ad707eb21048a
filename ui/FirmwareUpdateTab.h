#pragma once

#include <QWidget>

class Console;
class QHBoxLayout;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class UpdateThread;

// The "Update" tab: one button that starts the firmware update worker, its
// console and its progress bar. It turns the worker's signals into console
// entries, progress and the final result, like the main tab does for the
// cartridge operations.
class FirmwareUpdateTab : public QWidget
{
    Q_OBJECT

public:
    explicit FirmwareUpdateTab(QWidget *parent = nullptr);
    // A tab that drives the given worker instead of a new one (tests pass a
    // stand-in); the tab keeps it and never deletes it.
    FirmwareUpdateTab(UpdateThread *worker, QWidget *parent);

    UpdateThread *updateThread() const { return worker; }
    // Asked before the window closes; true when it may close. During an update
    // the user confirms first; the update then stops at its next safe point,
    // never inside a bank write, and the window waits for it.
    bool closeRequested();
    // While the main tab's cartridge operation holds the device, the button
    // is disabled and a press only says why.
    void setCartridgeBusy(bool busy);

public slots:
    void push_update();
    void info(QString text);
    void setEnabledButtons(bool stan);
    void setProgress(int ile, int max);
    void print_error(int err);

protected:
    // Asks whether to close the window while an update runs.
    virtual bool confirmClose();

private:
    void startPendingRun();

    Console *console;
    QProgressBar *progressBar;
    QPushButton *updateButton;
    QVBoxLayout *buttonLayout;
    QVBoxLayout *consoleLayout;
    QHBoxLayout *progressLayout;
    QVBoxLayout *mainLayout;
    UpdateThread *worker; // no parent; lives as long as the program
    bool runPending = false;   // pressed while the last run was still ending
    bool cartridgeBusy = false;
};
