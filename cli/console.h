#pragma once
// What the command line needs from the terminal it runs in. A POSIX and a
// Windows side (console_posix.cpp, console_windows.cpp); each also holds its
// side of CliStopSignals (cli/operation.h): signals on POSIX, the console's
// control events on Windows.

#include <QString>

#include <cstdio>

// Writes text to stdout or stderr: in the locale's encoding on POSIX; on
// Windows through the console's own wide-character call when the stream is
// a console (its code page cannot show every name), else as UTF-8.
void console_write(std::FILE *stream, const QString &text);

// True when stderr is a terminal that a progress line can redraw itself on
// (on Windows a console: not a file, a pipe or the NUL device).
bool console_stderr_is_terminal();
