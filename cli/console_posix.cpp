/*
 * Writes terminal text in the locale's encoding and turns SIGINT and SIGTERM into a flag that the
 * waiting loops poll through received().
 */
#include "cli/console.h"
#include "cli/operation.h"

#include <csignal>
#include <cstdio>

#include <unistd.h>

namespace {

volatile std::sig_atomic_t stopSignal = 0;

void on_stop_signal(int signal)
{
    // The first signal wins, so a later SIGTERM cannot turn status 130 into 143.
    if (!stopSignal)
        stopSignal = signal;
}

} // namespace

CliStopSignals::CliStopSignals()
{
    // Cleared before the handlers go in, so no new signal is lost.
    stopSignal = 0;
    previousInt = std::signal(SIGINT, on_stop_signal);
    previousTerm = std::signal(SIGTERM, on_stop_signal);
}

CliStopSignals::~CliStopSignals()
{
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
}

int CliStopSignals::received() const
{
    return stopSignal;
}

void console_write(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

bool console_stderr_is_terminal()
{
    return isatty(fileno(stderr)) != 0;
}
