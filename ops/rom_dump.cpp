// The ROM dump of FamicomThread: the image streamed to its file and hashed
// behind the reads, read a second time and compared when asked, judged by
// the catalogues, and reported beside the image when asked.

#include "ops/famicom_thread.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstring>
#include <optional>

#include "cartinfo/dat_catalogue.h"
#include "cartinfo/dump_report.h"
#include "cartinfo/dump_verdict.h"
#include "cartinfo/gamedb.h"
#include "cartinfo/rom_bus.h"
#include "device.h"
#include "device_text.h"
#include "ops/dump_hasher.h"
#include "ops/dump_output.h"
#include "ops/second_read.h"

namespace {

// A label field taken up to its first NUL, never past its end, escaped.
QString label_text(const char *field)
{
    return QString::fromStdString(device_text(field, LABEL_SIZE));
}

} // namespace

// The second read of the n bytes in buffer; true when it agrees. A
// difference means neither read can be trusted.
bool FamicomThread::secondReadAgrees(qint32 n)
{
    if (init_cartridge() == 0) { // the window starts at the ROM again
        emit log(tr("Initialize device error."));
        return false;
    }
    SecondRead again(*this, buffer, n);
    const bool read = again.run();
    if (stoppedByCancel())
        return false;
    if (again.windowMissing()) {
        emit log(tr("Cannot hold %1 bytes in memory.").arg(qMin<qint64>(n, READ_LENGTH_CAP)));
        return false;
    }
    if (!read) {
        if (again.delivered() != n)
            emit log(tr("The second read delivered %1 of %2 bytes.").arg(again.delivered()).arg(n));
        emit log(tr("The second read did not complete; nothing was written."));
        return false;
    }
    if (again.differingBytes() != 0) {
        emit log(tr("Second read differs in %1 bytes, first at 0x%2: clean the contacts and dump again.")
                     .arg(again.differingBytes())
                     .arg(QString::number(again.firstDifference(), 16).toUpper()));
        return false;
    }
    emit log(tr("Second read agrees."));
    return true;
}

bool FamicomThread::dumpToFile(qint32 n)
{
    // An imported catalogue that cannot be read is said, and the dump
    // judged by the built-in one alone.
    DatCatalogue dat;
    QString datError;
    const bool haveDat = dat_load(&dat, &datError);
    if (!datError.isEmpty())
        emit log(datError);

    // Hashed, for the verdict, and written to its file behind the reads, so
    // both are done a moment after the last transfer; the threads are
    // joined before the buffer is freed. A file that cannot be made now is
    // tried once more in one piece after the reads, which then says why.
    // The file is only committed once a second read, if any, agrees.
    DumpHasher hashing(buffer);
    std::optional<DumpOutput> writing;
    writing.emplace(filePath, buffer);
    if (!writing->isOpen())
        writing.reset();
    progressPasses = verify ? 2 : 1;
    QElapsedTimer clock;
    clock.start();
    hasher = &hashing;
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
    if (verify && !secondReadAgrees(n))
        return false;
    QString why;
    if (!outputStore(n, writing ? &*writing : nullptr, &why)) {
        emit log(tr("Save file error.") + filePath);
        emit log(why);
        return false;
    }
    emit log(tr("Read ") + rate_text(qint64(n) * progressPasses, clock.elapsed()));

    const DumpVerdict verdict =
        dump_judge(buffer, size_t(n), hashing.finish(), gameTable, gameTableSize, haveDat ? &dat : nullptr);
    for (const QString &line : verdict.lines())
        emit log(line);
    // The result line follows: the file and the verdict in one line before
    // it, so that a bad dump's success does not read as a good one.
    const QString saved = tr("Saved %1: %2").arg(filePath, verdict.summary());
    if (!report) {
        emit log(saved);
        return true;
    }
    DumpReport facts;
    facts.when = QDateTime::currentDateTimeUtc();
    facts.image = QFileInfo(filePath).fileName();
    facts.byteOrder = QLatin1String(rom_order_description(RomOrder::BigEndian)); // as the bus delivers it
    facts.deviceLabel = label_text(device_drive_state.volume_label);
    facts.deviceFirmware = label_text(device_drive_state.firmware_label);
    facts.romSize = size_t(n);
    facts.header = rom_header_parse(buffer, size_t(n));
    facts.verdict = verdict;
    if (verify)
        facts.secondRead = QStringLiteral("agrees");
    if (!dump_report_write(filePath, facts, &why)) { // the image stays; the report asked for is missing
        emit log(tr("Could not write the report %1: %2").arg(dump_report_path(filePath), why));
        emit log(saved);
        return false;
    }
    emit log(tr("Report: ") + dump_report_path(filePath));
    emit log(saved);
    return true;
}
