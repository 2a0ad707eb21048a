#pragma once

#include <QElapsedTimer>
#include <QString>

// The rate and the time left of a transfer reported in (done, total) steps,
// for the progress bar's text. The rate is measured from the first step
// seen, so finding the device and starting the script do not count. A step
// back or another total is a new transfer: a save write reads, writes and
// reads back, each with its own progress.
class TransferRate
{
public:
    // Forgets what was measured; the next step starts a new transfer.
    void restart();
    // A step at the current time, or at ms on any clock that only grows.
    void step(qint64 done, qint64 total);
    void step(qint64 done, qint64 total, qint64 ms);
    // "2.1 MiB/s · 0:09 left"; empty until two steps of one transfer were
    // seen and while nothing is left.
    QString text() const;

private:
    QElapsedTimer clock;
    qint64 total = -1;
    qint64 firstDone = 0;
    qint64 firstMs = 0;
    qint64 lastDone = 0;
    qint64 lastMs = 0;
};
