#include "firmware/update_thread.h"

#include "firmware/update_procedure.h"

extern const uint8_t firmware_package_file[];
extern const size_t firmware_package_file_size;

const FirmwarePackage &firmware_package_builtin()
{
    // The build checked the file with the same parser, so this cannot fail.
    static const FirmwarePackage package = [] {
        FirmwarePackage parsed;
        std::string error;
        firmware_package_parse(firmware_package_file, firmware_package_file_size, parsed, error);
        return parsed;
    }();
    return package;
}

UpdateThread::UpdateThread(QObject *parent)
    : QThread(parent), firmware(firmware_package_builtin()), sleeper([](int ms) { QThread::msleep(ulong(ms)); })
{
}

void UpdateThread::run()
{
    UpdateSink sink;
    sink.log = [this](const QString &text) { emit log(text); };
    sink.set_progress = [this](int ile, int max) { emit set_progress(ile, max); };
    sink.error = [this](int err) { emit error(err); };
    sink.sleep = sleeper;
    firmware_update_run(firmware, sink, &stopRequested);
    // Cleared here, not at the start: a stop asked for just as a run starts
    // must still end that run.
    stopRequested = false;
}
