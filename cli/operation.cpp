#include "cli/operation.h"

#include <QElapsedTimer>

#include <cstdio>

#include "cli/console.h"
#include "device/device.h"
#include "ops/native_path.h"

namespace {

// One line on stderr, redrawn in place at most ten times a second.
class ProgressLine
{
public:
    ProgressLine() : shown(console_stderr_is_terminal()) { clock.start(); }

    void update(int done, int total)
    {
        if (!shown || total <= 1 || (clock.elapsed() - lastDraw < 100 && done < total))
            return;
        lastDraw = clock.elapsed();
        const double seconds = clock.elapsed() / 1000.0;
        const double rate = seconds > 0 ? done / seconds / 1048576.0 : 0;
        const int width = 30;
        const int filled = int(qint64(done) * width / total);
        drawn = std::fprintf(stderr, "\r[%s%s] %3d%% %7.2f MiB/s", QByteArray(filled, '#').constData(),
                             QByteArray(width - filled, ' ').constData(), int(qint64(done) * 100 / total), rate);
    }

    void end()
    {
        // The log line takes the bar's place; blanks rather than an escape
        // sequence, which a Windows console prints as it stands.
        if (drawn > 1)
            std::fprintf(stderr, "\r%*s\r", drawn - 1, "");
        drawn = 0;
    }

private:
    bool shown;
    int drawn = 0; // length of the bar line on screen, its \r included
    QElapsedTimer clock;
    // Far enough back that the first update is drawn at once.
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
        find_device_restrict(native_path_bytes(args.device).constData());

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

// The constructor, destructor and received() are in console_posix.cpp and
// console_windows.cpp.
int CliStopSignals::status(bool succeeded) const
{
    if (succeeded)
        return CLI_OK;
    return received() ? 128 + received() : CLI_FAILED;
}
