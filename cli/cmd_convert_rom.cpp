/*
 * Converts a ROM image between byte orders by way of the cartridge's own order. Arguments, output
 * path, detected order and length are all checked before the bytes are changed, so each refusal
 * leaves the output unwritten.
 */
#include "cli/cli.h"
#include "cli/rom_file.h"
#include "ops/output_check.h"
#include "ops/output_file.h"

// Rewrites a ROM image in another byte order without a device.
int cli_convert_rom(const CliArgs &args)
{
    const QString in = args.positional.at(0);
    const QString out = args.positional.at(1);
    if (!args.has("--order"))
        return cli_usage_error(QStringLiteral("--order is required"));
    // Lower-casing lets "Z64" pass, while the error below quotes the option as it was typed.
    const RomOrder to = rom_order_from_name(args.value("--order").toLower().toLatin1().constData());
    if (to == RomOrder::Unknown)
        return cli_usage_error(QStringLiteral("--order: '%1' is not z64, v64 or n64").arg(args.value("--order")));

    RomFile rom;
    if (!rom_file_read(in, &rom))
        return CLI_FAILED;
    const QString refusal = output_check(out, qint64(rom.bytes.size()));
    if (!refusal.isEmpty()) {
        cli_err(refusal);
        return CLI_FAILED;
    }
    // Which swap undoes the file's order is only known from its first word.
    if (rom.order == RomOrder::Unknown) {
        cli_err(QStringLiteral("%1: the first word (%2) matches no ROM byte order; nothing was written.")
                    .arg(in, rom_file_first_word(rom)));
        return CLI_FAILED;
    }
    // The orders differ in how bytes sit within a 32-bit word, so a partial word at the end could
    // not be reordered.
    if (rom.bytes.size() % 4 != 0) {
        cli_err(QStringLiteral("%1: %2 bytes is not a whole number of 32-bit words; nothing was written.")
                    .arg(in)
                    .arg(rom.bytes.size()));
        return CLI_FAILED;
    }
    // Two steps cover every pair of orders: v64 bytes 37 80 40 12 become 80 37 12 40, then 40 12
    // 37 80 for n64. rom.order keeps the input's order for the closing message.
    rom_order_convert(rom.bytes.data(), rom.bytes.size(), rom.order); // into the cartridge's order
    rom_order_convert(rom.bytes.data(), rom.bytes.size(), to);
    QString error;
    if (!output_file_store(out, rom.bytes.data(), qint64(rom.bytes.size()), &error)) {
        cli_err(QStringLiteral("Cannot write %1: %2").arg(out, error));
        return CLI_FAILED;
    }
    cli_out(QStringLiteral("Converted %1 (%2) to %3 (%4): %5 bytes.")
                .arg(in, QLatin1String(rom_order_name(rom.order)), out, QLatin1String(rom_order_name(to)))
                .arg(rom.bytes.size()));
    return CLI_OK;
}
