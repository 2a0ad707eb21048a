#include "cartinfo/dump_name.h"
#include "cli/cart_facts.h"
#include "cli/operation.h"

// Dumps the ROM into FILE. Without --rom-size the size is the one Info finds
// (the catalogue's, else the measured one); without FILE the image is named
// as the catalogue names the cartridge, in the current folder.
int cli_dump(const CliArgs &args)
{
    CliLog log(args);
    OperationRequest request;
    request.mode = OP_DUMP_ROM;
    request.verify = args.has("--verify");
    request.report = args.has("--report");
    if (args.has("--rom-size")) {
        if (int status = cli_size_option(args, "--rom-size", &request.romSize))
            return status;
        if (request.romSize > ROM_SIZE_MAX)
            return cli_usage_error(QStringLiteral("--rom-size: at most %1 bytes").arg(ROM_SIZE_MAX));
    }
    if (!args.has("--rom-size") || args.positional.isEmpty()) {
        const CartFacts facts = cli_cart_facts(args, log, false);
        if (!facts.ok())
            return log.finish(CLI_FAILED);
        if (!args.has("--rom-size")) {
            if (facts.romSize <= 0)
                return cli_usage_error(QStringLiteral("the cartridge's ROM size is not known: give --rom-size"));
            request.romSize = facts.romSize;
            log.line(QStringLiteral("ROM size %1 (%2)").arg(cli_size_text(request.romSize), facts.source("measured")));
        }
        if (args.positional.isEmpty())
            request.filePath = dump_name_propose(facts.header.data(), facts.header.size());
    }
    if (!args.positional.isEmpty())
        request.filePath = args.positional.at(0);
    return cli_operation_run(args, request, log);
}
