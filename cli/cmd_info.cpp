#include "cli/cli.h"

// Shows the device and the inserted cartridge.
int cli_info(const CliArgs &)
{
    cli_err(QStringLiteral("n64dumper-cli: 'info' is not available in this build"));
    return CLI_FAILED;
}
