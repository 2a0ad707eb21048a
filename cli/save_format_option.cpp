/*
 * A given option decides alone: an unknown name ends in a usage error, without falling back to the
 * path's extension.
 */
#include "cli/save_format_option.h"

int cli_save_format_option(const CliArgs &args, const char *name, const QString &path, SaveFormat *format)
{
    if (!args.has(name)) {
        *format = save_format_from_path(path.toStdString());
        return CLI_OK;
    }
    // Lower-cased for matching only: SRA is looked up as sra, while the error quotes the user's
    // spelling.
    const QString text = args.value(name).toLower();
    if (!save_format_from_name(text.toStdString(), format))
        return cli_usage_error(QStringLiteral("%1: '%2' is not raw, eep, sra, fla or srm")
                                   .arg(QLatin1String(name), args.value(name)));
    return CLI_OK;
}
