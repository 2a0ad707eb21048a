#pragma once
// What the command line needs from the terminal it runs in. A POSIX and a
// Windows side (console_posix.cpp, console_windows.cpp); each also holds its
// side of CliStopSignals (cli/operation.h): signals on POSIX, the console's
// control events on Windows.

// True when stderr is a terminal that a progress line can redraw itself on
// (on Windows a console: not a file, a pipe or the NUL device).
bool console_stderr_is_terminal();
