/*
 * Handles the import, show and remove actions of the dat command. The first operand picks the
 * action, and only import takes a second one, the file. Import and show both end in dat_print,
 * which works on the catalogue that dat_import or dat_load filled in.
 */
#include "cartinfo/dat_catalogue.h"
#include "cartinfo/gamedb.h"
#include "cli/cli.h"

namespace {

void dat_print(const DatCatalogue &dat)
{
    cli_out(QStringLiteral("Name: ") + dat.name);
    if (!dat.description.isEmpty())
        cli_out(QStringLiteral("Description: ") + dat.description);
    if (!dat.version.isEmpty())
        cli_out(QStringLiteral("Version: ") + dat.version);
    cli_out(QStringLiteral("Entries: %1").arg(dat.entries.size()));
    cli_out(QStringLiteral("Kept in: ") + dat_stored_path());
}

} // namespace

// dat import FILE, dat show, dat remove: the catalogue that verdicts
// consult before the built-in one.
int cli_dat(const CliArgs &args)
{
    // at(0) needs a non-empty list, so the action operand must be present before this is called.
    const QString action = args.positional.at(0);
    const bool withFile = args.positional.size() > 1;
    DatCatalogue dat;
    QString error;
    if (action == QLatin1String("import")) {
        if (!withFile)
            return cli_usage_error(QStringLiteral("'dat import' needs FILE"));
        if (!dat_import(args.positional.at(1), &dat, &error)) {
            cli_err(error);
            cli_err(QStringLiteral("Nothing was imported; the previous import, if any, is kept."));
            return CLI_FAILED;
        }
        cli_out(QStringLiteral("Imported %1.").arg(args.positional.at(1)));
        dat_print(dat);
        return CLI_OK;
    }
    // The action is checked before the extra operand, so "dat shwo x" complains about "shwo" and
    // not about "x".
    if (action != QLatin1String("show") && action != QLatin1String("remove"))
        return cli_usage_error(QStringLiteral("dat: '%1' is not import, show or remove").arg(action));
    if (withFile)
        return cli_usage_error(QStringLiteral("unexpected argument '%1'").arg(args.positional.at(1)));
    if (action == QLatin1String("remove")) {
        if (!dat_remove(&error)) {
            cli_err(error);
            return CLI_FAILED;
        }
        cli_out(QStringLiteral("Removed the imported DAT; verdicts use the built-in catalogue (%1 entries).")
                    .arg(gameTableSize));
        return CLI_OK;
    }
    // A false result has two meanings: with an error text the load failed, and without one there
    // is simply no import, which is reported as a normal state with CLI_OK.
    if (!dat_load(&dat, &error)) {
        if (!error.isEmpty()) {
            cli_err(error);
            return CLI_FAILED;
        }
        cli_out(QStringLiteral("No DAT is imported; verdicts use the built-in catalogue (%1 entries).")
                    .arg(gameTableSize));
        return CLI_OK;
    }
    dat_print(dat);
    return CLI_OK;
}
