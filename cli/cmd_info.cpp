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
    if (json)
        log.dataOnStdout();
    const CartFacts facts = cli_cart_facts(args, log, !json);
    if (facts.ok() && json)
        cli_out(QString::fromUtf8(QJsonDocument(cli_cart_facts_json(facts)).toJson(QJsonDocument::Compact)));
    return log.finish(facts.ok() ? CLI_OK : CLI_FAILED);
}
