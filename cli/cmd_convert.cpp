#include "cli/operation.h"
#include "cli/save_format_option.h"
#include "ops/save_file.h"

// Converts a save file between two formats without a device: the input's
// save in the cartridge's order goes into the output as its format keeps it.
int cli_convert(const CliArgs &args)
{
    const QString in = args.positional.at(0);
    const QString out = args.positional.at(1);
    qint32 eepType = EEP_SRAM;
    qint32 saveSize = 0;
    SaveFormat from = SaveFormat::Raw;
    SaveFormat to = SaveFormat::Raw;
    if (int status = cli_save_type_option(args, &eepType))
        return status;
    if (int status = cli_size_option(args, "--save-size", &saveSize))
        return status;
    if (int status = cli_save_format_option(args, "--from", in, &from))
        return status;
    if (int status = cli_save_format_option(args, "--to", out, &to))
        return status;

    const QString refusal = save_file_convert_check(in, from, out, to);
    if (!refusal.isEmpty()) {
        cli_err(refusal);
        return CLI_FAILED;
    }
    // The output's format is checked before the input is read, so a save that
    // cannot go into it is named as such rather than as a short input.
    const std::string unfit = save_format_check(to, eepType, size_t(saveSize));
    if (!unfit.empty()) {
        cli_err(QStringLiteral("%1: %2").arg(out, QString::fromStdString(unfit)));
        return CLI_FAILED;
    }
    std::vector<uint8_t> save;
    QString error;
    if (!save_file_load(in, from, eepType, size_t(saveSize), &save, &error) ||
        !save_file_store(out, to, eepType, save, &error)) {
        cli_err(error);
        return CLI_FAILED;
    }
    cli_out(QStringLiteral("Converted %1 (%2) to %3 (%4): %5 bytes of save memory.")
                .arg(in, QLatin1String(save_format_name(from)), out, QLatin1String(save_format_name(to)))
                .arg(saveSize));
    return CLI_OK;
}
