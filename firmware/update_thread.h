#pragma once

#include <QThread>

#include <atomic>
#include <functional>

#include "firmware/firmware_package.h"

// Worker of the firmware update. One object lives for the whole program and
// is started again for every update; created in the GUI thread, its signals
// reach the tab (or the command line) queued and in emission order. Every run
// ends with set_progress(1, 1) and exactly one error.
class UpdateThread : public QThread
{
    Q_OBJECT

public:
    using Sleep = std::function<void(int ms)>;

    explicit UpdateThread(QObject *parent = nullptr);

    // Set while no run is going on. The package defaults to the one built in;
    // the sleep to a real one.
    void setPackage(const FirmwarePackage &package) { firmware = package; }
    void setSleep(Sleep sleep) { sleeper = std::move(sleep); }
    // Ends the running update at its next safe point (a wait, or between two
    // banks); the run then reports failure. Cleared when the run ends.
    virtual void requestStop() { stopRequested = true; }

signals:
    void log(QString text);
    void set_progress(int ile, int max);
    void error(int err); // final result: 1 success, 0 failure

protected:
    void run() override;

private:
    FirmwarePackage firmware;
    Sleep sleeper;
    std::atomic<bool> stopRequested{false};
};

// The package this client was built with.
const FirmwarePackage &firmware_package_builtin();
