/*
 * Takes a buffer through QSaveFile in the order open, write loop, flush, commit; a step that fails
 * puts its reason in *error and returns, so commit() is reached only with every byte written and
 * flushed.
 */
#include "ops/output_file.h"

#include <QSaveFile>

bool output_file_store(const QString &path, const void *data, qint64 size, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    if (!output_file_write(file, static_cast<const char *>(data), size, error)) {
        file.cancelWriting();
        return false;
    }
    // The rest of the buffer reaches the disk here: a full one shows now.
    if (!file.flush()) {
        *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

bool output_file_write(QFileDevice &file, const char *data, qint64 size, QString *error)
{
    for (qint64 at = 0; at < size;) {
        const qint64 n = file.write(data + at, size - at);
        // Zero counts as failure too, or a device that accepts nothing would keep the loop running
        // forever; with no error set, the byte counts serve as the reason.
        if (n <= 0) {
            *error = file.error() != QFileDevice::NoError ? file.errorString()
                                                          : QStringLiteral("%1 of %2 bytes written").arg(at).arg(size);
            return false;
        }
        at += n;
    }
    return true;
}
