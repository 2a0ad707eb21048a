#include "ops/famicom_thread.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <memory>
#include <new>
#include <optional>

#include "cartinfo/dump_verdict.h"
#include "cartinfo/gamedb.h"
#include "device.h"
#include "device_lock.h"
#include "ops/dump_hasher.h"
#include "ops/dump_output.h"
#include "ops/output_file.h"
#include "ops/save_backup.h"
#include "ops/save_file.h"

namespace {

// Uncached reads go straight into memory aligned like this; anything else
// would be staged and copied.
constexpr std::align_val_t BUFFER_ALIGN{4096};

struct BufferFree {
    void operator()(quint8 *p) const { ::operator delete[](p, BUFFER_ALIGN); }
};
using Buffer = std::unique_ptr<quint8[], BufferFree>;

// Not filled: every byte is written by the device or the input file before use.
Buffer buffer_new(qint32 size)
{
    return Buffer(static_cast<quint8 *>(::operator new[](size_t(size), BUFFER_ALIGN, std::nothrow)));
}

bool mode_writes(OperationKind mode)
{
    return mode == OP_WRITE_SAVE || mode == OP_WRITE_EEPROM_512 || mode == OP_WRITE_EEPROM_LARGE;
}

// The read that matches a save write, for the backup and the verification.
OperationKind mode_read_of(OperationKind mode)
{
    switch (mode) {
    case OP_WRITE_EEPROM_512:
        return OP_READ_EEPROM_512;
    case OP_WRITE_EEPROM_LARGE:
        return OP_READ_EEPROM_LARGE;
    default:
        return OP_READ_SAVE;
    }
}

QString rate_text(qint64 bytes, qint64 ms)
{
    const double seconds = qMax<qint64>(ms, 1) / 1000.0;
    return QStringLiteral("%1 bytes in %2 s (%3 MiB/s)")
        .arg(bytes)
        .arg(seconds, 0, 'f', seconds < 1 ? 2 : 1)
        .arg(bytes / seconds / 1048576.0, 0, 'f', 2);
}

} // namespace

FamicomThread::FamicomThread(QObject *parent)
    : QThread(parent)
{
}

std::string FamicomThread::scriptFile() const
{
    return scriptPath.toLocal8Bit().toStdString();
}

void FamicomThread::logText(const char *text)
{
    emit log(tr(text));
}

void FamicomThread::logLine(const std::string &text)
{
    emit log(QString::fromUtf8(text.data(), int(text.size())));
}

void FamicomThread::progress(int done, int total)
{
    if (hasher)
        hasher->filled(size_t(cursor));
    if (output)
        output->filled(size_t(cursor));
    emit set_progress(done, total);
}

void FamicomThread::scriptVmSet(HSQUIRRELVM vm)
{
    QMutexLocker locker(&vmMutex);
    scriptVm = vm;
    if (vm && cancelRequested)
        sq_requestcancel(vm);
}

void FamicomThread::canceled()
{
    cancelRequested = 1;
    QMutexLocker locker(&vmMutex);
    if (scriptVm)
        sq_requestcancel(scriptVm);
}

void FamicomThread::run()
{
    cancelRequested = 0;
    cursor = 0;
    buffer = nullptr;
    bufferSize = 0;
    const bool ok = operate(); // frees the buffer and the device before the result goes out
    buffer = nullptr;
    bufferSize = 0;
    emit set_progress(1, 1);
    emit error(ok ? 1 : 0);
}

bool FamicomThread::stoppedByCancel()
{
    if (!cancelRequested)
        return false;
    emit log(tr("Operation cancelled."));
    return true;
}

// The script tells an EEPROM from SRAM by the size alone, so a size that
// belongs to the other type would drive the wrong memory.
bool FamicomThread::saveSizeFits()
{
    const bool eepromSize = ramSize == 512 || ramSize == 2048;
    if (eepType == EEP_EEPROM && !eepromSize) {
        emit log(tr("An EEPROM save is 512 or 2048 bytes."));
        return false;
    }
    if (eepType != EEP_EEPROM && ramSize <= 2048) {
        emit log(tr("An SRAM save is larger than 2048 bytes."));
        return false;
    }
    return true;
}

// A save file in an emulator's format is checked against the save type and
// size before the device is touched: a read's target (a .srm there must be
// one), a write's input read and converted. A file that does not fit sends
// nothing.
bool FamicomThread::saveFileCheck()
{
    fileSave.clear();
    if (saveFormat == SaveFormat::Raw || (mode != OP_READ_SAVE && mode != OP_WRITE_SAVE))
        return true;
    QString why;
    if (mode == OP_READ_SAVE) {
        if (save_file_store_check(filePath, saveFormat, eepType, size_t(qMax(ramSize, 0)), &why))
            return true;
        emit log(why);
        return false;
    }
    emit log(tr("Read file :") + filePath);
    if (!save_file_load(filePath, saveFormat, eepType, size_t(qMax(ramSize, 0)), &fileSave, &why)) {
        emit log(why);
        return false;
    }
    emit log(tr("Read ") + QString::number(ramSize) + tr(" Bytes"));
    return true;
}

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
        return false;
    }
    if (file.read(reinterpret_cast<char *>(buffer), size) != size) {
        emit log(tr("Read File error."));
        return false;
    }
    emit log(tr("Read ") + QString::number(size) + tr(" Bytes"));
    return true;
}

// Runs the script's save read into dest, leaving the operation's own fields
// as they were; true when it delivered all size bytes.
bool FamicomThread::saveReadInto(quint8 *dest, qint32 size)
{
    const OperationKind ownMode = mode;
    quint8 *const ownBuffer = buffer;
    mode = mode_read_of(ownMode);
    buffer = dest;
    cursor = 0;
    const bool ok = run_mapper_script(this) && cursor == size;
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
    if (!old || !saveReadInto(old.get(), size)) {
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
    return true;
}

bool FamicomThread::writeVerify(qint32 size)
{
    Buffer readBack = buffer_new(size);
    if (!readBack || !saveReadInto(readBack.get(), size)) {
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

bool FamicomThread::operate()
{
    if (!saveFileCheck())
        return false;
    DeviceLock lock;
    if (!lock.owned()) {
        emit log(tr("The device is busy with another operation."));
        return false;
    }
    if (!find_device("c:")) {
        emit log(tr("Can not found device."));
        return false;
    }
    if (!lock.claimDrive()) {
        emit log(tr("The device is busy with another program."));
        return false;
    }
    if (init_cartridge() == 0) {
        emit log(tr("Initialize device error."));
        return false;
    }

    qint32 n = 0;
    if (mode == OP_DUMP_ROM) {
        n = romSize;
    } else if (mode == OP_READ_SAVE || mode == OP_WRITE_SAVE) {
        n = ramSize;
        romSize = ramSize;
        if (!saveSizeFits())
            return false;
    }
    Buffer storage;
    if (n != 0) {
        if (n < 0 || n > ROM_SIZE_MAX || !(storage = buffer_new(n))) {
            emit log(tr("Cannot hold %1 bytes in memory.").arg(n));
            return false;
        }
        buffer = storage.get();
        bufferSize = n;
    }
    if (mode == OP_WRITE_SAVE && !inputLoad(n))
        return false;

    if (eepType == EEP_EEPROM) {
        if (mode == OP_READ_SAVE)
            mode = ramSize == 512 ? OP_READ_EEPROM_512 : OP_READ_EEPROM_LARGE;
        else if (mode == OP_WRITE_SAVE)
            mode = ramSize == 512 ? OP_WRITE_EEPROM_512 : OP_WRITE_EEPROM_LARGE;
    }

    if (mode_writes(mode)) {
        if (!saveBackup(n))
            return false;
        const bool written = run_mapper_script(this);
        if (stoppedByCancel() || !written)
            return false;
        return !verify || writeVerify(n);
    }

    // A dump is hashed, for the verdict, and written to its file behind its
    // reads, so both are done a moment after the last transfer; the threads
    // are joined before storage (the buffer) is freed. A file that cannot be
    // made now is tried once more in one piece after the reads, which then
    // reports why.
    std::optional<DumpHasher> hashing;
    std::optional<DumpOutput> writing;
    if (mode == OP_DUMP_ROM) {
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
    if (mode == OP_DUMP_ROM) // what the image is worth, judged by the catalogue
        for (const QString &line : dump_verdict(buffer, size_t(n), hashing->finish(), gameTable, gameTableSize))
            emit log(line);
    return true;
}
