#include "cli/console.h"
#include "cli/operation.h"

#include <windows.h>

#include <atomic>
#include <csignal>
#include <string>

namespace {

// The stop as the POSIX side reports it: SIGINT for Ctrl+C and Ctrl+Break,
// SIGTERM when the console closes or the user logs off.
std::atomic<int> stopSignal{0};
// Set while no worker runs; a closing console waits for it. One for the
// whole process: a handler still waiting must never see it closed.
HANDLE idle = CreateEventW(nullptr, TRUE, TRUE, nullptr);

// Runs on a thread that the system starts for the event.
BOOL WINAPI on_console_event(DWORD event)
{
    const bool interrupt = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
    int expected = 0;
    stopSignal.compare_exchange_strong(expected, interrupt ? SIGINT : SIGTERM);
    if (interrupt)
        return TRUE; // handled: the program stops the worker and ends by itself
    // The process ends when this returns: give the worker the seconds the
    // system allows to reach its safe point (a save write or a firmware bank
    // is not cut short when it can be helped).
    if (idle)
        WaitForSingleObject(idle, 4500);
    return FALSE;
}

} // namespace

CliStopSignals::CliStopSignals()
    : previousInt(nullptr)
    , previousTerm(nullptr)
{
    stopSignal = 0;
    if (idle)
        ResetEvent(idle);
    SetConsoleCtrlHandler(on_console_event, TRUE);
}

CliStopSignals::~CliStopSignals()
{
    if (idle)
        SetEvent(idle);
    SetConsoleCtrlHandler(on_console_event, FALSE);
}

int CliStopSignals::received() const
{
    return stopSignal;
}

void console_write(std::FILE *stream, const QString &text)
{
    HANDLE handle = GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        std::fflush(stream); // what went out through the stream comes first
        const std::wstring wide = text.toStdWString();
        DWORD written = 0;
        WriteConsoleW(handle, wide.data(), DWORD(wide.size()), &written, nullptr);
        return;
    }
    std::fputs(text.toUtf8().constData(), stream);
}

bool console_stderr_is_terminal()
{
    // _isatty is true for every character device, NUL included; only a
    // console answers GetConsoleMode.
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}
