// The reads of FamicomThread that end in a file: a ROM dump (streamed to its
// file and hashed behind the reads, then judged by the catalogue) and a save
// read.

#include "ops/famicom_thread.h"

#include <QElapsedTimer>

#include <optional>

#include "cartinfo/dat_catalogue.h"
#include "cartinfo/dump_verdict.h"
#include "cartinfo/gamedb.h"
#include "ops/dump_hasher.h"
#include "ops/dump_output.h"
#include "ops/output_file.h"
#include "ops/save_file.h"

namespace {

QString rate_text(qint64 bytes, qint64 ms)
{
    const double seconds = qMax<qint64>(ms, 1) / 1000.0;
    return QStringLiteral("%1 bytes in %2 s (%3 MiB/s)")
        .arg(bytes)
        .arg(seconds, 0, 'f', seconds < 1 ? 2 : 1)
        .arg(bytes / seconds / 1048576.0, 0, 'f', 2);
}

} // namespace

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
    // A dump is hashed, for the verdict, and written to its file behind its
    // reads, so both are done a moment after the last transfer; the threads
    // are joined before the buffer is freed. A file that cannot be made now
    // is tried once more in one piece after the reads, which then reports
    // why.
    std::optional<DumpHasher> hashing;
    std::optional<DumpOutput> writing;
    DatCatalogue dat;
    bool haveDat = false;
    if (mode == OP_DUMP_ROM) {
        // An imported catalogue that cannot be read is said, and the dump
        // judged by the built-in one alone.
        QString datError;
        haveDat = dat_load(&dat, &datError);
        if (!datError.isEmpty())
            emit log(datError);
        hashing.emplace(buffer);
        writing.emplace(filePath, buffer);
        if (!writing->isOpen())
            writing.reset();
    }
    QElapsedTimer clock;
    clock.start();
    hasher = hashing ? &*hashing : nullptr;
    output = writing ? &*writing : nullptr;
    const bool read = run_mapper_script(this);
    hasher = nullptr;
    output = nullptr;
    if (stoppedByCancel() || !read)
        return false;
    // Whatever the script left unread would go into the file as stale memory.
    if (cursor != n) {
        emit log(tr("The script delivered %1 of %2 bytes.").arg(cursor).arg(n));
        return false;
    }
    QString why;
    if (!outputStore(n, writing ? &*writing : nullptr, &why)) {
        emit log(tr("Save file error.") + filePath);
        emit log(why);
        return false;
    }
    emit log(tr("Read ") + rate_text(n, clock.elapsed()));
    if (mode == OP_DUMP_ROM) { // what the image is worth, judged by the catalogues
        const ImageDigest digest = hashing->finish();
        const DumpVerdict verdict =
            dump_judge(buffer, size_t(n), digest, gameTable, gameTableSize, haveDat ? &dat : nullptr);
        for (const QString &line : verdict.lines())
            emit log(line);
    }
    return true;
}
