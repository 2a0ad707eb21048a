#include "ops/dump_output.h"

#include "ops/output_file.h"

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

DumpOutput::DumpOutput(const QString &path, const uint8_t *buffer)
    : file(path)
    , buffer(buffer)
    , follower([this](size_t from, size_t to) { write(from, to); })
{
    // Opened before any filled(): the follower writes nothing until then.
    if (!file.open(QIODevice::WriteOnly))
        failure = file.errorString();
}

void DumpOutput::write(size_t from, size_t to)
{
    if (!failure.isEmpty())
        return;
    if (!output_file_write(file, reinterpret_cast<const char *>(buffer + from), qint64(to - from), &failure))
        return;
    // Each piece goes to the disk while the next is read, so commit's flush
    // is left with the last piece instead of the whole image. A full disk
    // shows here first: its reason is kept, commit() would only say that
    // the file is in error.
    if (!file.flush()) {
        failure = file.errorString();
        return;
    }
#ifdef Q_OS_UNIX
    if (::fdatasync(file.handle()) != 0) {
        failure = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
#endif
    written = to;
}

bool DumpOutput::commit(size_t size, QString *error)
{
    follower.finish();
    if (failure.isEmpty() && written < size) // bytes filled but never reported
        write(written, size);
    if (failure.isEmpty() && written != size)
        failure = QStringLiteral("%1 of %2 bytes written").arg(written).arg(size);
    if (failure.isEmpty() && !file.commit())
        failure = file.errorString();
    if (failure.isEmpty())
        return true;
    file.cancelWriting();
    *error = failure;
    return false;
}
