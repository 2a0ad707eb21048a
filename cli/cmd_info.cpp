#include "cartinfo/info.h"
#include "cli/cli.h"
#include "device/device.h"

namespace {

// Info's lines on stdout. The console's rule and the settings panel's
// presets have no counterpart on a terminal.
class TerminalInfoReport : public InfoReport
{
public:
    void line(const QString &text) override
    {
        // The console shows a bare line break as an empty entry; so does this.
        QString plain = text;
        plain.remove(QLatin1Char('\r'));
        if (plain.endsWith(QLatin1Char('\n')))
            plain.chop(1);
        cli_out(plain);
    }
    void rule() override {}
    void presetEEPType(int) override {}
    void presetRamSize(int) override {}
    void presetRomSize(int) override {}
};

} // namespace

// Shows the device and the inserted cartridge: 0 when the cartridge was
// identified or the hints were printed, 1 when no device answered or a read
// failed.
int cli_info(const CliArgs &args)
{
    if (!args.device.isEmpty())
        find_device_restrict(args.device.toLocal8Bit().constData());
    TerminalInfoReport report;
    switch (info_run(report)) {
    case InfoResult::Identified:
    case InfoResult::Unknown:
        return CLI_OK;
    default:
        return CLI_FAILED;
    }
}
