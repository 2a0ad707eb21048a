/*
 * Runs one cartridge operation per thread start. The output path, save file and save size are
 * checked first; operate() then takes the device, allocates the transfer buffer, narrows the save
 * mode and branches to the write or the read path. While a dump's script runs, progress() also
 * passes the fill level to the hashing and file-writing followers. A cancel travels two ways, as
 * an atomic flag tested between steps and as a request to the script's VM, whose pointer is
 * guarded by a mutex.
 */
#include "ops/famicom_thread.h"

#include <QMutexLocker>

#include "cartinfo/dump_report.h"
#include "device.h"
#include "device_session.h"
#include "ops/aligned_buffer.h"
#include "ops/dump_hasher.h"
#include "ops/dump_output.h"
#include "ops/native_path.h"
#include "ops/operation_request.h"
#include "ops/output_check.h"
#include "ops/save_file.h"

namespace {

bool mode_writes(OperationKind mode)
{
    return mode == OP_WRITE_SAVE || mode == OP_WRITE_EEPROM_512 || mode == OP_WRITE_EEPROM_LARGE
           || mode == OP_WRITE_FLASHRAM;
}

} // namespace

FamicomThread::FamicomThread(QObject *parent)
    : QThread(parent)
{
}

std::string FamicomThread::scriptFile() const
{
    return native_path_bytes(scriptPath).toStdString();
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
    // The followers get cursor rather than done, because they need the count of buffer bytes that
    // are final.
    if (hasher)
        hasher->filled(size_t(cursor));
    if (output)
        output->filled(size_t(cursor));
    // Stretching the total keeps the bar from filling early: with two passes, 100 of 100 goes out
    // as 100 of 200.
    emit set_progress(done, total * progressPasses);
}

void FamicomThread::deviceStopped(int32_t bytes)
{
    emit log(tr("The device stopped answering after %1 bytes. Check that it is plugged in and its drive is "
                "mounted, then try again.")
                 .arg(bytes));
}

void FamicomThread::scriptVmSet(HSQUIRRELVM vm)
{
    QMutexLocker locker(&vmMutex);
    scriptVm = vm;
    // Catches a cancel that came before the VM existed, when canceled() found no VM to tell.
    if (vm && cancelRequested)
        sq_requestcancel(vm);
}

void FamicomThread::canceled()
{
    // Set before the lock is taken: either this call sees the VM below, or scriptVmSet() sees the
    // flag when it stores one. The lock also keeps the pointer from being replaced while it is in
    // use.
    cancelRequested = 1;
    QMutexLocker locker(&vmMutex);
    if (scriptVm)
        sq_requestcancel(scriptVm);
}

void FamicomThread::run()
{
    cancelRequested = 0;
    progressPasses = 1;
    cursor = 0;
    buffer = nullptr;
    bufferSize = 0;
    const bool ok = operate(); // frees the buffer and the device before the result goes out
    // The memory belonged to a local of operate() and is gone by now, so the pointer must not
    // survive into the next run.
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

// Refused before the device is touched, in the window as on the command line.
bool FamicomThread::saveSizeFits()
{
    const QString refusal = request_save_size_refusal(eepType, ramSize);
    if (refusal.isEmpty())
        return true;
    emit log(refusal);
    return false;
}

// A save file in an emulator's format is checked against the save type and
// size before the device is touched: a read's target (a .srm there must be
// one), a write's input read and converted. A file that does not fit sends
// nothing.
bool FamicomThread::saveFileCheck()
{
    // The object is reused, so a previous run's converted save could still be here.
    fileSave.clear();
    if (saveFormat == SaveFormat::Raw || (mode != OP_READ_SAVE && mode != OP_WRITE_SAVE))
        return true;
    QString why;
    if (mode == OP_READ_SAVE) {
        // A negative ramSize is raised to 0 first, since the cast to size_t would turn it into a
        // huge length.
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

bool FamicomThread::operate()
{
    // The output first: a FIFO there must not be read as a .srm either.
    if (mode == OP_DUMP_ROM || mode == OP_READ_SAVE) {
        QString refusal = output_check(filePath, mode == OP_DUMP_ROM ? romSize : 0);
        // The report is a second output file, so its path has to pass before a long dump begins.
        if (refusal.isEmpty() && mode == OP_DUMP_ROM && report)
            refusal = output_check(dump_report_path(filePath), 0);
        if (!refusal.isEmpty()) {
            emit log(refusal);
            return false;
        }
    }
    if (!saveFileCheck())
        return false;
    if ((mode == OP_READ_SAVE || mode == OP_WRITE_SAVE) && !saveSizeFits())
        return false;
    // A local, so every return below gives the device back, and run() reports the result only
    // after that.
    DeviceSession session;
    switch (session.start()) {
    case SessionRefusal::None:
        break;
    case SessionRefusal::BusyHere:
        emit log(tr("The device is busy with another operation."));
        return false;
    case SessionRefusal::NoDevice:
        emit log(tr("Can not found device."));
        emit log(tr("Check that the dumper is plugged in and its drive is mounted."));
        return false;
    case SessionRefusal::BusyElsewhere:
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
        // romSize is a field shared with the script host; for a save it carries the save's size
        // too.
        romSize = ramSize;
    }
    Buffer storage;
    if (n != 0) {
        // The range is tested before buffer_new(), whose cast would make a negative size enormous.
        // A size of 0 skips the block and leaves buffer null.
        if (n < 0 || n > ROM_SIZE_MAX || !(storage = buffer_new(n))) {
            emit log(tr("Cannot hold %1 bytes in memory.").arg(n));
            return false;
        }
        buffer = storage.get();
        bufferSize = n;
    }
    // Has to come before the narrowing below, after which an EEPROM or FlashRAM write no longer
    // has the mode OP_WRITE_SAVE.
    if (mode == OP_WRITE_SAVE && !inputLoad(n))
        return false;

    // saveSizeFits() let only 512 and 2048 through for an EEPROM, so the large modes mean 2048
    // bytes here. SRAM keeps the general mode. The narrowed value stays in mode after the run, so
    // the next request has to set it again.
    if (eepType == EEP_EEPROM) {
        if (mode == OP_READ_SAVE)
            mode = ramSize == 512 ? OP_READ_EEPROM_512 : OP_READ_EEPROM_LARGE;
        else if (mode == OP_WRITE_SAVE)
            mode = ramSize == 512 ? OP_WRITE_EEPROM_512 : OP_WRITE_EEPROM_LARGE;
    } else if (eepType == EEP_FLASHRAM) {
        if (mode == OP_READ_SAVE)
            mode = OP_READ_FLASHRAM;
        else if (mode == OP_WRITE_SAVE)
            mode = OP_WRITE_FLASHRAM;
    }

    if (mode_writes(mode))
        return saveWrite(n);
    return readToFile(n);
}
