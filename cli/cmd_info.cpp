#include <QJsonDocument>

#include "cli/cart_facts.h"
#include "cli/cli_log.h"

// Shows the device and the inserted cartridge: 0 when the cartridge was
// identified or the hints were printed, 1 when no device answered or a read
// failed. With --json, one JSON object instead of the report.
int cli_info(const CliArgs &args)
{
    CliLog log(args);
    const bool json = args.has("--json");
    const CartFacts facts = cli_cart_facts(args, log, !json);
    if (!facts.ok())
        return log.finish(CLI_FAILED);
    if (json)
        cli_out(QString::fromUtf8(QJsonDocument(cli_cart_facts_json(facts)).toJson(QJsonDocument::Compact)));
    return json ? CLI_OK : log.finish(CLI_OK);
}
