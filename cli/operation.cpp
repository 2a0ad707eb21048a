#include "cli/operation.h"

#include <QElapsedTimer>

#include <csignal>
#include <cstdio>

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

#include "device/device.h"

namespace {

volatile std::sig_atomic_t stopSignal = 0;

void on_stop_signal(int signal)
{
    if (!stopSignal)
        stopSignal = signal;
}

// One line on stderr, redrawn in place at most ten times a second.
class ProgressLine
{
public:
    ProgressLine() : shown(isatty(fileno(stderr)) != 0) { clock.start(); }

    void update(int done, int total)
    {
        if (!shown || total <= 1 || (clock.elapsed() - lastDraw < 100 && done < total))
            return;
        lastDraw = clock.elapsed();
        const double seconds = clock.elapsed() / 1000.0;
        const double rate = seconds > 0 ? done / seconds / 1048576.0 : 0;
        const int width = 30;
        const int filled = int(qint64(done) * width / total);
        std::fprintf(stderr, "\r[%s%s] %3d%% %7.2f MiB/s", QByteArray(filled, '#').constData(),
                     QByteArray(width - filled, ' ').constData(), int(qint64(done) * 100 / total), rate);
        drawn = true;
    }

    void end()
    {
        if (drawn)
            std::fputs("\r\033[K", stderr); // the log line takes the bar's place
        drawn = false;
    }

private:
    bool shown;
    bool drawn = false;
    QElapsedTimer clock;
    qint64 lastDraw = -1000;
};

} // namespace

int cli_save_type_option(const CliArgs &args, qint32 *type)
{
    const QString text = args.value("--save-type").toLower();
    if (!args.has("--save-type"))
        return cli_usage_error(QStringLiteral("--save-type is required"));
    if (text == QLatin1String("sram"))
        *type = EEP_SRAM;
    else if (text == QLatin1String("eeprom"))
        *type = EEP_EEPROM;
    else if (text == QLatin1String("flashram"))
        *type = EEP_FLASHRAM;
    else
        return cli_usage_error(QStringLiteral("--save-type: '%1' is not sram, eeprom or flashram")
                                   .arg(args.value("--save-type")));
    return CLI_OK;
}

int cli_operation_run(const CliArgs &args, const OperationRequest &request, CliLog &log)
{
    if (request.mode == OP_READ_SAVE || request.mode == OP_WRITE_SAVE) {
        const QString refusal = request_save_size_refusal(request.eepType, request.ramSize);
        if (!refusal.isEmpty())
            return cli_usage_error(refusal);
    }
    const QString scriptPath = request_script_path();
    const QStringList refusal = request_refusal(request.mode, request.eepType, scriptPath);
    if (!refusal.isEmpty()) {
        for (const QString &line : refusal)
            if (line != QLatin1String("<hr><br>"))
                log.line(line);
        return log.finish(CLI_FAILED);
    }
    if (!args.device.isEmpty())
        find_device_restrict(args.device.toLocal8Bit().constData());

    FamicomThread worker;
    request_fill(&worker, request, scriptPath);
    ProgressLine progress;
    int result = 0;
    // The worker's signals are handled on its own thread; the main thread only waits.
    QObject::connect(&worker, &FamicomThread::log, &worker, [&](const QString &text) {
        progress.end();
        log.line(text);
    }, Qt::DirectConnection);
    QObject::connect(&worker, &FamicomThread::set_progress, &worker, [&](int done, int total) {
        progress.update(done, total);
        if (total > 1) // (1, 1) only fills the bar once the run has ended
            log.progressed();
    }, Qt::DirectConnection);
    QObject::connect(&worker, &FamicomThread::error, &worker, [&](int err) { result = err; },
                     Qt::DirectConnection);

    CliStopSignals stop;
    worker.start();
    log.line(request_line(request.mode, request.filePath));
    bool cancelSent = false;
    while (!worker.wait(50)) {
        if (stop.received() && !cancelSent) {
            worker.canceled();
            cancelSent = true;
        }
    }
    progress.end();
    return log.finish(stop.status(result == 1));
}

CliStopSignals::CliStopSignals()
{
    stopSignal = 0;
    previousInt = std::signal(SIGINT, on_stop_signal);
    previousTerm = std::signal(SIGTERM, on_stop_signal);
}

CliStopSignals::~CliStopSignals()
{
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
}

int CliStopSignals::received() const
{
    return stopSignal;
}

int CliStopSignals::status(bool succeeded) const
{
    if (succeeded)
        return CLI_OK;
    return stopSignal ? 128 + stopSignal : CLI_FAILED;
}
