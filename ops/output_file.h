#pragma once

#include <QString>

// Writes size bytes to path in one step: a temporary file in the same folder,
// flushed to the disk, then renamed over path. A failure (or a crash) leaves
// no partial file, and an existing file at path as it was. Ordinary files go
// through the normal, cached file path, never the device's uncached one.
// False with the reason in *error.
bool output_file_store(const QString &path, const void *data, qint64 size, QString *error);
