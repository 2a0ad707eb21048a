#include "cli/operation.h"

int cli_dump(const CliArgs &args)
{
    OperationRequest request;
    request.mode = OP_DUMP_ROM;
    request.filePath = args.positional.at(0);
    request.verify = args.has("--verify");
    request.report = args.has("--report");
    if (int status = cli_size_option(args, "--rom-size", &request.romSize))
        return status;
    if (request.romSize > ROM_SIZE_MAX)
        return cli_usage_error(QStringLiteral("--rom-size: at most %1 bytes").arg(ROM_SIZE_MAX));
    return cli_operation_run(args, request);
}
