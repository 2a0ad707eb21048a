#pragma once

#include <QFileDevice>
#include <QString>

// Writes size bytes to path in one step: a temporary file in the same folder,
// flushed to the disk, then renamed over path. A failure (or a crash) leaves
// no partial file, and an existing file at path as it was. Ordinary files go
// through the normal, cached file path, never the device's uncached one.
// False with the reason in *error.
bool output_file_store(const QString &path, const void *data, qint64 size, QString *error);

// Writes all size bytes of data to file. A short write gives no reason (a
// disk that fills up part-way), so the rest is tried again, which fails
// with it. False with the reason in *error.
bool output_file_write(QFileDevice &file, const char *data, qint64 size, QString *error);
