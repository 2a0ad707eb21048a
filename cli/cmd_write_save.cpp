#include "cli/operation.h"
#include "ops/save_format.h"

#include <QFileInfo>

int cli_save_request(const CliArgs &args, OperationRequest *request, CliLog &log);

int cli_write_save(const CliArgs &args)
{
    CliLog log(args);
    OperationRequest request;
    request.mode = OP_WRITE_SAVE;
    request.verify = args.has("--verify");
    if (int status = cli_save_request(args, &request, log))
        return status;
    // A size taken from the cartridge is only a guess at what the file holds
    // (a probe cannot tell an SRAM's size): a raw file of another size would
    // be cut or refused part-way, so the user says which size is meant.
    const QFileInfo file(request.filePath);
    if (!args.has("--save-size") && request.saveFormat == SaveFormat::Raw && file.isFile()
        && file.size() != request.ramSize)
        return cli_usage_error(QStringLiteral("%1 is %2 bytes, the cartridge's save %3 bytes: give --save-size")
                                   .arg(request.filePath)
                                   .arg(file.size())
                                   .arg(request.ramSize));
    return cli_operation_run(args, request, log);
}
