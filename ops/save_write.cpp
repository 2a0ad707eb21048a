// The save write of FamicomThread: the input file, the backup of the
// cartridge's current save, the write itself and the optional read-back.

#include "ops/famicom_thread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "device.h"
#include "ops/aligned_buffer.h"
#include "ops/output_file.h"
#include "ops/save_backup.h"

namespace {

// The read that matches a save write, for the backup and the verification.
OperationKind mode_read_of(OperationKind mode)
{
    switch (mode) {
    case OP_WRITE_EEPROM_512:
        return OP_READ_EEPROM_512;
    case OP_WRITE_EEPROM_LARGE:
        return OP_READ_EEPROM_LARGE;
    case OP_WRITE_FLASHRAM:
        return OP_READ_FLASHRAM;
    default:
        return OP_READ_SAVE;
    }
}

} // namespace

bool FamicomThread::inputLoad(qint32 size)
{
    if (saveFormat != SaveFormat::Raw) { // read and converted by saveFileCheck
        std::copy_n(fileSave.begin(), std::min(fileSave.size(), size_t(size)), buffer);
        return fileSave.size() == size_t(size);
    }
    emit log(tr("Read file :") + filePath);
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        emit log(tr("Open File error."));
        emit log(file.errorString());
        return false;
    }
    const qint64 got = file.read(reinterpret_cast<char *>(buffer), size);
    if (got != size) {
        emit log(tr("Read File error."));
        emit log(got < 0 ? file.errorString()
                         : tr("%1 is %2 bytes; the save needs %3 bytes.").arg(filePath).arg(got).arg(size));
        return false;
    }
    emit log(tr("Read ") + QString::number(size) + tr(" Bytes"));
    return true;
}

// Runs the script's save read into dest, leaving the operation's own fields
// as they were; true when it delivered all size bytes. why, what the read is
// for, is logged as it starts.
bool FamicomThread::saveReadInto(quint8 *dest, qint32 size, const char *why)
{
    const OperationKind ownMode = mode;
    quint8 *const ownBuffer = buffer;
    mode = mode_read_of(ownMode);
    buffer = dest;
    cursor = 0;
    purpose = why;
    const bool ok = run_mapper_script(this) && cursor == size;
    purpose = nullptr;
    mode = ownMode;
    buffer = ownBuffer;
    cursor = 0;
    return ok && !cancelRequested;
}

// A write replaces the only copy of a save: keep the cartridge's current one first.
bool FamicomThread::saveBackup(qint32 size)
{
    const QString code = save_backup_game_code();
    if (!init_cartridge()) { // the header read moved the data window
        emit log(tr("Initialize device error."));
        return false;
    }
    Buffer old = buffer_new(size);
    if (!old || !saveReadInto(old.get(), size, QT_TR_NOOP("Reading the cartridge's save for the backup..."))) {
        if (!stoppedByCancel())
            emit log(tr("Could not read the cartridge's save for a backup; nothing was written."));
        return false;
    }
    const QDateTime now = QDateTime::currentDateTime();
    QString path = save_backup_path(code, now);
    for (int n = 2; QFileInfo::exists(path); ++n) // two writes within a second keep both
        path = save_backup_path(code + QStringLiteral("-%1").arg(n), now);
    QString why;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !output_file_store(path, old.get(), size, &why)) {
        emit log(tr("Could not store the save backup %1 (%2); nothing was written.").arg(path, why));
        return false;
    }
    emit log(tr("Backup of the cartridge's save: ") + path);
    backupPath = path;
    return true;
}

bool FamicomThread::writeVerify(qint32 size)
{
    Buffer readBack = buffer_new(size);
    if (!readBack || !saveReadInto(readBack.get(), size, QT_TR_NOOP("Reading it back to verify..."))) {
        if (!stoppedByCancel())
            emit log(tr("Verify failed: the save could not be read back."));
        return false;
    }
    for (qint32 i = 0; i < size; ++i) {
        if (readBack[i] != buffer[i]) {
            emit log(tr("Verify failed at offset %1.").arg(i));
            return false;
        }
    }
    emit log(tr("Verify OK."));
    return true;
}

bool FamicomThread::deviceAnswers()
{
    alignas(4096) static thread_local uint8_t ident[BOUNCE_SIZE];
    return read_driver_file(IDENT_OFFSET, ident, BOUNCE_SIZE) > 0;
}

// The last lines of a write that ended with the cartridge's save no longer
// the old one and not known to be the new one.
void FamicomThread::savePartlyWritten(qint32 size)
{
    emit log(tr("The cartridge's save may now be partly written. The old save is in %1; write it back with "
                "Write RAM (%2).")
                 .arg(backupPath, save_backup_restore_command(backupPath, eepType, size)));
}

// A stop before the first byte leaves the cartridge as it was; a stop once
// every byte is out comes too late to undo anything, so the write stands
// and is verified like any other. In between the save is mixed. A FlashRAM
// page is only written by the program command after its bytes, so there
// the whole save is out only once the script has finished.
bool FamicomThread::saveWrite(qint32 size)
{
    backupPath.clear();
    if (!saveBackup(size))
        return false;
    writeStarted = false;
    const bool ran = run_mapper_script(this);
    const bool allSent = writeStarted && cursor == size && (ran || mode != OP_WRITE_FLASHRAM);
    if (cancelRequested && allSent) {
        cancelRequested = 0;
        emit log(tr("The stop came once the whole save was sent; the write stands."));
    } else if (stoppedByCancel() || !ran) {
        if (writeStarted)
            savePartlyWritten(size);
        return false;
    }
    // What the script left unsent is still the old save on the cartridge.
    if (cursor != size) {
        emit log(tr("The script sent %1 of %2 bytes.").arg(cursor).arg(size));
        if (writeStarted)
            savePartlyWritten(size);
        return false;
    }
    // A drive that takes a whole batch and then goes away has carried out
    // only its first commands, yet every write returned in full.
    if (!deviceAnswers()) {
        emit log(tr("The device stopped answering during the write."));
        savePartlyWritten(size);
        return false;
    }
    if (verify && !writeVerify(size)) {
        if (!cancelRequested) // a stopped read-back leaves the written save as it is
            savePartlyWritten(size);
        return false;
    }
    return true;
}
