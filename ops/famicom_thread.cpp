#include "ops/famicom_thread.h"

#include <QMutexLocker>

#include "cartinfo/dump_report.h"
#include "device.h"
#include "device_session.h"
#include "ops/aligned_buffer.h"
#include "ops/dump_hasher.h"
#include "ops/dump_output.h"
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
    progressPasses = 1;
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

namespace {

// The settings' RAM size texts whose size fits, "8 K, 16 K and 32 K".
template <typename Fits>
QString ram_sizes_text(Fits fits)
{
    QStringList texts;
    for (const SettingItem &item : ramSizeItems)
        if (fits(item.value))
            texts << QString::fromLatin1(item.text);
    const QString last = texts.takeLast();
    return texts.isEmpty() ? last : texts.join(QStringLiteral(", ")) + FamicomThread::tr(" and ") + last;
}

} // namespace

// The script tells an EEPROM from SRAM by the size alone, so a size that
// belongs to the other type would drive the wrong memory. A FlashRAM is
// always one 128 KiB chip.
bool FamicomThread::saveSizeFits()
{
    const bool eepromSize = ramSize == 512 || ramSize == 2048;
    if (eepType == EEP_FLASHRAM) {
        if (ramSize == FLASHRAM_SIZE)
            return true;
        emit log(tr("A FlashRAM save is %1 bytes; the RAM size that fits FLASH RAM is %2.")
                     .arg(FLASHRAM_SIZE)
                     .arg(ram_sizes_text([](int size) { return size == FLASHRAM_SIZE; })));
        return false;
    }
    if (eepType == EEP_EEPROM && !eepromSize) {
        emit log(tr("An EEPROM save is 512 or 2048 bytes; the RAM sizes that fit EEP are %1.")
                     .arg(ram_sizes_text([](int size) { return size == 512 || size == 2048; })));
        return false;
    }
    if (eepType != EEP_EEPROM && ramSize <= 2048) {
        emit log(tr("An SRAM save is larger than 2048 bytes; the RAM sizes that fit SRAM are %1.")
                     .arg(ram_sizes_text([](int size) { return size > 2048; })));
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

bool FamicomThread::operate()
{
    // The output first: a FIFO there must not be read as a .srm either.
    if (mode == OP_DUMP_ROM || mode == OP_READ_SAVE) {
        QString refusal = output_check(filePath, mode == OP_DUMP_ROM ? romSize : 0);
        if (refusal.isEmpty() && mode == OP_DUMP_ROM && report)
            refusal = output_check(dump_report_path(filePath), 0);
        if (!refusal.isEmpty()) {
            emit log(refusal);
            return false;
        }
    }
    if (!saveFileCheck())
        return false;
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
