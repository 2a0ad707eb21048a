#pragma once
// Paths handed to the Qt-free layers (device link, script engine) as bytes.

#include <QByteArray>
#include <QFile>
#include <QString>

// UTF-8 on Windows, where those layers open files with the wide-character
// calls (the local code page cannot name every folder a user has); the file
// system's own encoding elsewhere.
inline QByteArray native_path_bytes(const QString &path)
{
#ifdef Q_OS_WIN
    return path.toUtf8();
#else
    return QFile::encodeName(path);
#endif
}
