// The reads of FamicomThread that end in a file: a save read here, a ROM
// dump in rom_dump.cpp; the rate line and the store both share.

#include "ops/famicom_thread.h"

#include <QElapsedTimer>

#include "ops/dump_output.h"
#include "ops/output_file.h"
#include "ops/save_file.h"

QString rate_text(qint64 bytes, qint64 ms)
{
    const double seconds = qMax<qint64>(ms, 1) / 1000.0;
    return QStringLiteral("%1 bytes in %2 s (%3 MiB/s)")
        .arg(bytes)
        .arg(seconds, 0, 'f', seconds < 1 ? 2 : 1)
        .arg(bytes / seconds / 1048576.0, 0, 'f', 2);
}

// A save read goes out in the file's format; a dump and a raw save as the
// device delivered them. A dump written behind its reads is only completed.
bool FamicomThread::outputStore(qint32 size, DumpOutput *written, QString *why)
{
    if (written)
        return written->commit(size_t(size), why);
    if (mode == OP_DUMP_ROM || saveFormat == SaveFormat::Raw)
        return output_file_store(filePath, buffer, size, why);
    return save_file_store(filePath, saveFormat, eepType, std::vector<uint8_t>(buffer, buffer + size), why);
}

bool FamicomThread::readToFile(qint32 n)
{
    if (mode == OP_DUMP_ROM)
        return dumpToFile(n);
    QElapsedTimer clock;
    clock.start();
    const bool read = run_mapper_script(this);
    if (stoppedByCancel() || !read)
        return false;
    // Whatever the script left unread would go into the file as stale memory.
    if (cursor != n) {
        emit log(tr("The script delivered %1 of %2 bytes.").arg(cursor).arg(n));
        return false;
    }
    QString why;
    if (!outputStore(n, nullptr, &why)) {
        emit log(tr("Save file error.") + filePath);
        emit log(why);
        return false;
    }
    emit log(tr("Read ") + rate_text(n, clock.elapsed()));
    emit log(tr("Saved %1: the cartridge's save, %2 bytes.").arg(filePath).arg(n));
    return true;
}
