#pragma once
// The checks of an operation's output file made before the device is
// touched, so that a dump or a save read that could not be stored stops
// before its first read, in the window and on the command line alike.
// QtCore only.

#include <QString>

// Why the output of a dump or a save read cannot go to path; empty when it
// can. An existing path must be a regular file (or a link to one) that may
// be written: a device node, FIFO or socket would be replaced by a regular
// file. Its folder must exist and be writable. needBytes > 0 also asks that
// the folder has room for that many bytes (a dump's image).
QString output_check(const QString &path, qint64 needBytes);
