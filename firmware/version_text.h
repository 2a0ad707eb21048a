#pragma once
// What --version prints for the window and the command line: the program and
// its version, the Qt it was built with and runs on, and the firmware release
// it carries.

#include <QString>

QString version_text(const QString &program);
