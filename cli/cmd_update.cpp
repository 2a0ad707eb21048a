#include "cli/cli.h"
#include "cli/cli_log.h"
#include "cli/operation.h"
#include "device/device.h"
#include "ops/native_path.h"
#include "firmware/update_thread.h"

// Updates the device's firmware to the release this program carries, with the
// Update tab's own worker; its lines go to stdout. Ctrl+C or SIGTERM stops the
// update at its next safe point, never inside a bank write.
int cli_update(const CliArgs &args)
{
    if (!args.device.isEmpty())
        find_device_restrict(native_path_bytes(args.device).constData());

    CliLog log(args);
    UpdateThread worker;
    int result = 0;
    // The worker's signals are handled on its own thread; the main thread only waits.
    QObject::connect(&worker, &UpdateThread::log, &worker, [&log](const QString &text) { log.line(text); },
                     Qt::DirectConnection);
    QObject::connect(&worker, &UpdateThread::set_progress, &worker, [&log](int, int) { log.progressed(); },
                     Qt::DirectConnection);
    QObject::connect(&worker, &UpdateThread::error, &worker, [&result](int err) { result = err; },
                     Qt::DirectConnection);

    CliStopSignals stop;
    worker.start();
    bool stopSent = false;
    while (!worker.wait(50)) {
        if (stop.received() && !stopSent) {
            cli_err(QStringLiteral("n64dumper-cli: stopping the update once the bank being written is verified"));
            worker.requestStop();
            stopSent = true;
        }
    }
    return log.finish(stop.status(result == 1));
}
