#include "cli/operation.h"

int cli_save_request(const CliArgs &args, OperationRequest *request, CliLog &log);

int cli_write_save(const CliArgs &args)
{
    CliLog log(args);
    OperationRequest request;
    request.mode = OP_WRITE_SAVE;
    request.verify = args.has("--verify");
    if (int status = cli_save_request(args, &request, log))
        return status;
    return cli_operation_run(args, request, log);
}
