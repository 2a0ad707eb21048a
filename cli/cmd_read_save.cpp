/*
 * Builds the request for a save transfer from the command line and runs the read. Options that
 * were given are parsed first, and the cartridge is consulted only when the type or the size is
 * missing, filling just what was left out. The write command calls cli_save_request as well, so a
 * change there reaches both directions. Any status other than CLI_OK ends the command before the
 * transfer starts.
 */
#include "cli/cart_facts.h"
#include "cli/operation.h"
#include "cli/save_format_option.h"

namespace {

// The save type and size the command line leaves out, from what Info finds
// (the catalogue's, else a probed type); a usage error naming the option to
// give when nothing is known.
int save_from_cartridge(const CliArgs &args, OperationRequest *request, CliLog &log)
{
    const CartFacts facts = cli_cart_facts(args, log, false);
    if (!facts.ok())
        return log.finish(CLI_FAILED);
    // Tested even when one of the two options was given; only giving both gets past it, since the
    // cartridge is then not asked. Size 0 with EEP_UNKNOWN means missing knowledge, not a game
    // without a save, and goes on.
    if (facts.inCatalogue && facts.catalogue.ramSize == 0 && facts.catalogue.eepType != EEP_UNKNOWN)
        return cli_usage_error(QStringLiteral("the catalogue lists no save memory for %1: give --save-type and "
                                              "--save-size to transfer one anyway")
                                   .arg(facts.catalogue.title));
    if (!args.has("--save-type")) {
        if (facts.eepType < 0)
            return cli_usage_error(QStringLiteral("the cartridge's save type is not known: give --save-type"));
        request->eepType = facts.eepType;
    }
    if (!args.has("--save-size")) {
        // A size belongs to the type it was found with: given --save-type eeprom on a cartridge
        // known as 32768 bytes of SRAM, the size is not borrowed.
        if (facts.ramSize <= 0 || facts.eepType != request->eepType)
            return cli_usage_error(QStringLiteral("the cartridge's save size is not known: give --save-size"));
        request->ramSize = facts.ramSize;
    }
    log.line(QStringLiteral("Save type %1, %2 (%3)")
                 .arg(cli_save_type_name(request->eepType), cli_size_text(request->ramSize),
                      facts.source("probed")));
    return CLI_OK;
}

} // namespace

// Reads the options a save transfer needs into request.
int cli_save_request(const CliArgs &args, OperationRequest *request, CliLog &log)
{
    request->filePath = args.positional.at(0);
    if (args.has("--save-type"))
        if (int status = cli_save_type_option(args, &request->eepType))
            return status;
    if (args.has("--save-size")) {
        if (int status = cli_size_option(args, "--save-size", &request->ramSize))
            return status;
        // The table ascends, so its last entry, 131072, is the limit.
        const int largest = ramSizeItems[std::size(ramSizeItems) - 1].value;
        if (request->ramSize > largest)
            return cli_usage_error(QStringLiteral("--save-size: at most %1 bytes").arg(largest));
    }
    if (int status = cli_save_format_option(args, "--format", request->filePath, &request->saveFormat))
        return status;
    if (!args.has("--save-type") || !args.has("--save-size"))
        return save_from_cartridge(args, request, log);
    return CLI_OK;
}

int cli_read_save(const CliArgs &args)
{
    CliLog log(args);
    OperationRequest request;
    request.mode = OP_READ_SAVE;
    if (int status = cli_save_request(args, &request, log))
        return status;
    return cli_operation_run(args, request, log);
}
