/*
 * Judges a ROM image without a device: the file is read whole, its bytes are put into the
 * cartridge's order in memory, and the digest, the verdict and the optional report work on those
 * bytes. The file itself stays as it is. The exit status tells whether the image could be read and
 * the report written, not how the verdict came out.
 */
#include <QDateTime>
#include <QFileInfo>

#include "cartinfo/dat_catalogue.h"
#include "cartinfo/dump_report.h"
#include "cartinfo/dump_verdict.h"
#include "cartinfo/gamedb.h"
#include "cli/cli.h"
#include "cli/rom_file.h"
#include "ops/output_check.h"

namespace {

QString order_text(RomOrder order)
{
    return QLatin1String(rom_order_description(order));
}

} // namespace

// Judges an image on disk as a dump is judged; an image in another byte
// order is judged in the cartridge's.
int cli_verify(const CliArgs &args)
{
    const QString path = args.positional.at(0);
    if (args.has("--report")) { // before the image is read and judged
        const QString refusal = output_check(dump_report_path(path), 0);
        if (!refusal.isEmpty()) {
            cli_err(refusal);
            return CLI_FAILED;
        }
    }
    RomFile rom;
    if (!rom_file_read(path, &rom))
        return CLI_FAILED;
    if (rom.order == RomOrder::BigEndian)
        cli_out(QStringLiteral("Byte order: ") + order_text(rom.order) + QLatin1Char('.'));
    else if (rom.order == RomOrder::Unknown)
        cli_out(QStringLiteral("Byte order: unknown (the first word is %1, which no ROM starts with); judged as it "
                               "stands.")
                    .arg(rom_file_first_word(rom)));
    else
        cli_out(QStringLiteral("Byte order: %1; judged in the cartridge's order.").arg(order_text(rom.order)));
    // A reference, so the conversion changes rom.bytes itself. The first word is printed above,
    // while the bytes are still the file's.
    std::vector<uint8_t> &image = rom.bytes;
    rom_order_convert(image.data(), image.size(), rom.order);

    DatCatalogue dat;
    QString datError;
    const bool haveDat = dat_load(&dat, &datError);
    // A catalogue error is printed but does not stop the judging; when dat_load returns false,
    // dump_judge gets nullptr in the catalogue's place.
    if (!datError.isEmpty())
        cli_err(datError);
    // Hashed after the conversion, so a byte-swapped file and a big-endian file of the same ROM
    // give the same digest.
    const DumpVerdict verdict = dump_judge(image.data(), image.size(), image_digest(image.data(), image.size()),
                                           gameTable, gameTableSize, haveDat ? &dat : nullptr);
    for (const QString &line : verdict.lines())
        cli_out(line);
    if (!args.has("--report"))
        return CLI_OK;

    DumpReport report;
    report.when = QDateTime::currentDateTimeUtc();
    report.image = QFileInfo(path).fileName();
    // The order found in the file, whereas the header below is parsed from the converted bytes.
    report.byteOrder = order_text(rom.order);
    report.romSize = image.size();
    report.header = rom_header_parse(image.data(), image.size());
    report.verdict = verdict;
    QString error;
    if (!dump_report_write(path, report, &error)) {
        cli_err(QStringLiteral("Could not write the report %1: %2").arg(dump_report_path(path), error));
        return CLI_FAILED;
    }
    cli_out(QStringLiteral("Report: ") + dump_report_path(path));
    return CLI_OK;
}
