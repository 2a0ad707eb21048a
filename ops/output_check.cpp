#include "ops/output_check.h"

#include <QFileInfo>
#include <QStorageInfo>

namespace {

constexpr qint64 MIB = 1024 * 1024;

} // namespace

QString output_check(const QString &path, qint64 needBytes)
{
    if (path.isEmpty())
        return QStringLiteral("No file was named for the output.");
    const QFileInfo target(path); // follows links: a link's target is what gets replaced
    if (target.isDir())
        return QStringLiteral("Cannot write %1: it is a folder").arg(path);
    if (target.exists() && !target.isFile())
        return QStringLiteral("%1 is not a regular file.").arg(path);
    // The file is made beside what it replaces, so the folder that counts is
    // the link target's.
    const QFileInfo folder(target.exists() ? QFileInfo(target.canonicalFilePath()).absolutePath()
                                           : target.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("Cannot write %1: no folder %2").arg(path, folder.filePath());
    if (!folder.isWritable())
        return QStringLiteral("Cannot write %1: its folder is not writable").arg(path);
    if (target.exists() && !target.isWritable())
        return QStringLiteral("%1 is read-only.").arg(path);
    if (needBytes > 0) {
        // The new file is complete before the old one goes, so an earlier
        // file at the path frees nothing.
        const QStorageInfo storage(folder.absoluteFilePath());
        const qint64 free = storage.isValid() ? storage.bytesAvailable() : -1;
        if (free >= 0 && free < needBytes)
            return QStringLiteral("%1 has %2 MiB free; the dump needs %3 MiB.")
                .arg(folder.absoluteFilePath())
                .arg(free / MIB)
                .arg((needBytes + MIB - 1) / MIB);
    }
    return QString();
}
