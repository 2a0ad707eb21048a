#include <csignal>

#include "cli/cli.h"
#include "device/device.h"
#include "firmware/update_thread.h"

namespace {

volatile std::sig_atomic_t interrupted = 0;

void on_interrupt(int)
{
    interrupted = 1;
}

} // namespace

// Updates the device's firmware to the release this program carries, with the
// Update tab's own worker; its lines go to stdout. Ctrl+C stops the update at
// its next safe point, never inside a bank write.
int cli_update(const CliArgs &args)
{
    if (!args.device.isEmpty())
        find_device_restrict(args.device.toLocal8Bit().constData());

    UpdateThread worker;
    int result = 0;
    // The worker's signals are handled on its own thread; the main thread only waits.
    QObject::connect(&worker, &UpdateThread::log, &worker, [](const QString &text) { cli_out(text); },
                     Qt::DirectConnection);
    QObject::connect(&worker, &UpdateThread::error, &worker, [&result](int err) { result = err; },
                     Qt::DirectConnection);

    interrupted = 0;
    auto previous = std::signal(SIGINT, on_interrupt);
    worker.start();
    bool stopSent = false;
    while (!worker.wait(50)) {
        if (interrupted && !stopSent) {
            cli_err(QStringLiteral("n64dumper-cli: stopping the update once the bank being written is verified"));
            worker.requestStop();
            stopSent = true;
        }
    }
    std::signal(SIGINT, previous);
    return result == 1 ? CLI_OK : CLI_FAILED;
}
