#pragma once
// Writes a ROM dump to its file behind the reads: every transfer the worker
// reports goes into the file on a thread of its own while the next one is
// read, so the image is stored a moment after the last read instead of a
// whole write of the image later. Like output_file_store, the bytes go to a
// temporary file in the same folder that commit() flushes and renames over
// the path: a dump that fails or is cancelled leaves no file, and an
// existing file at the path as it was.

#include <QSaveFile>
#include <QString>

#include <cstddef>
#include <cstdint>

#include "ops/fill_follower.h"

class DumpOutput
{
public:
    // Opens the temporary file; buffer must outlive the writer, nothing of
    // it is read before filled(). Destroyed without commit(), the writer
    // stops, joins and removes the temporary file.
    DumpOutput(const QString &path, const uint8_t *buffer);

    // False when the temporary file could not be made: nothing is written.
    bool isOpen() const { return file.isOpen(); }
    // The first to bytes of the buffer are final; to never goes down.
    void filled(size_t to) { follower.filled(to); }
    // Writes what is left of size bytes, flushes the file and renames it over
    // the path. False with the reason in *error, the path left as it was.
    bool commit(size_t size, QString *error);

private:
    void write(size_t from, size_t to);

    QSaveFile file;
    const uint8_t *const buffer;
    size_t written = 0; // the follower's until it has joined
    QString failure;    // the first write error, likewise
    FillFollower follower; // last: its thread uses the fields above
};
