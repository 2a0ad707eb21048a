/*
 * Fills a save transfer request from the command line, for this command and for write-save, and
 * runs the read. Each helper prints its own error, so a nonzero status is simply passed on.
 */
#include "cli/operation.h"
#include "cli/save_format_option.h"

// Reads the options a save transfer needs into request.
int cli_save_request(const CliArgs &args, OperationRequest *request)
{
    request->filePath = args.positional.at(0);
    if (int status = cli_save_type_option(args, &request->eepType))
        return status;
    if (int status = cli_size_option(args, "--save-size", &request->ramSize))
        return status;
    // The last row is taken as the largest, so ramSizeItems must stay in ascending order.
    const int largest = ramSizeItems[std::size(ramSizeItems) - 1].value;
    if (request->ramSize > largest)
        return cli_usage_error(QStringLiteral("--save-size: at most %1 bytes").arg(largest));
    return cli_save_format_option(args, "--format", request->filePath, &request->saveFormat);
}

int cli_read_save(const CliArgs &args)
{
    OperationRequest request;
    request.mode = OP_READ_SAVE;
    if (int status = cli_save_request(args, &request))
        return status;
    return cli_operation_run(args, request);
}
