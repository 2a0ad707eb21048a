#include "cli/cli.h"

// Updates the device's firmware.
int cli_update(const CliArgs &)
{
    cli_err(QStringLiteral("n64dumper-cli: 'update' is not available in this build"));
    return CLI_FAILED;
}
