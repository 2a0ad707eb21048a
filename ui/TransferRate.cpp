/*
 * Turns progress steps into a text with the speed and the remaining time. Each step updates the
 * latest point, and a new transfer also resets the starting point; text() derives the average
 * between the two. Steps of one transfer must take their times from the same clock.
 */
#include "ui/TransferRate.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("MainTab", text);
}

// Bytes per second as the bar shows it: MiB/s with one decimal, KiB/s below 1 MiB/s.
QString rate_text(double bytesPerSecond)
{
    if (bytesPerSecond >= 1048576.0)
        return QStringLiteral("%1 MiB/s").arg(bytesPerSecond / 1048576.0, 0, 'f', 1);
    return QStringLiteral("%1 KiB/s").arg(bytesPerSecond / 1024.0, 0, 'f', 0);
}

// m:ss, or h:mm:ss from an hour on.
QString duration_text(qint64 seconds)
{
    const qint64 h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    if (h > 0)
        return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
}

} // namespace

void TransferRate::restart()
{
    // No real total is negative, so the next step is bound to differ and set a new starting point.
    total = -1;
    clock.start();
}

void TransferRate::step(qint64 done, qint64 stepTotal)
{
    if (!clock.isValid())
        clock.start();
    step(done, stepTotal, clock.elapsed());
}

void TransferRate::step(qint64 done, qint64 stepTotal, qint64 ms)
{
    if (stepTotal != total || done < lastDone) {
        total = stepTotal;
        firstDone = done;
        firstMs = ms;
    }
    lastDone = done;
    lastMs = ms;
}

QString TransferRate::text() const
{
    const qint64 bytes = lastDone - firstDone;
    const qint64 ms = lastMs - firstMs;
    // These checks also keep both divisions below from a zero divisor.
    if (total <= 1 || bytes <= 0 || ms <= 0 || lastDone >= total)
        return QString();
    // With 4 MiB in total, 0 bytes at 500 ms and 1 MiB at 1000 ms give 2.0 MiB/s; the remaining 3
    // MiB need 1.5 s, shown as 0:02.
    const double perSecond = bytes * 1000.0 / ms;
    const qint64 left = qint64((total - lastDone) / perSecond + 0.999); // whole seconds, rounded up
    return rate_text(perSecond) + QStringLiteral(" \u00b7 ") + tr("%1 left").arg(duration_text(left));
}
