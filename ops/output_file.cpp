/*
 * Stores a whole buffer through QSaveFile, so path is replaced only by a successful commit().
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
    // A short count is a failure too, so a truncated file is not committed.
    if (file.write(static_cast<const char *>(data), size) != size) {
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
