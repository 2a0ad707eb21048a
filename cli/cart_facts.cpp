/*
 * Runs Info once and gathers what it reports into a CartFacts, which then feeds the JSON output.
 * FactsReport is handed to info_run and writes the sizes, save type and header straight into the
 * caller's facts, while text lines are logged or held back. After a successful run the labels come
 * from the shared device_drive_state, and the header is looked up in the catalogue. The JSON step
 * works from the finished facts alone.
 */
#include "cli/cart_facts.h"

#include <QJsonValue>
#include <QStringList>

#include <cstring>

#include "cartinfo/cic.h"
#include "cartinfo/gamedb.h"
#include "cartinfo/rom_bus.h"
#include "cartinfo/rom_header.h"
#include "cli/cli_log.h"
#include "device/device.h"
#include "device/device_text.h"
#include "ops/native_path.h"

namespace {

// Info's report, kept as data; the lines go on to the log as asked.
class FactsReport : public InfoReport
{
public:
    FactsReport(CartFacts &facts, CliLog &log, bool printLines) : facts(facts), log(log), printLines(printLines) {}

    void line(const QString &text) override
    {
        // The console shows a bare line break as an empty entry; so does this.
        QString plain = text;
        // Carriage returns go first, then a single closing newline: "Done\r\n" becomes "Done", and
        // line breaks inside the text stay.
        plain.remove(QLatin1Char('\r'));
        if (plain.endsWith(QLatin1Char('\n')))
            plain.chop(1);
        if (printLines)
            log.line(plain);
        else
            kept << plain;
    }
    void rule() override {}
    void presetEEPType(int type) override { facts.eepType = type; }
    void presetRamSize(int size) override { facts.ramSize = size; }
    void presetRomSize(int size) override { facts.romSize = size; }
    void headerRead(const uint8_t *header, size_t size) override { facts.header.assign(header, header + size); }

    QStringList kept; // the lines not printed, for a failure to show

private:
    CartFacts &facts;
    CliLog &log;
    bool printLines;
};

QString label_text(const char *field)
{
    return QString::fromStdString(device_text(field, LABEL_SIZE));
}

QJsonValue or_null(bool known, const QJsonValue &value)
{
    return known ? value : QJsonValue(QJsonValue::Null);
}

// Joins four bytes, highest first: 0A 1B 2C 3D gives "0A1B2C3D", leading zero kept. The caller
// must make sure that offset + 3 lies inside rom. The casts come before the shifts because a byte
// of 0x80 or more, shifted by 24, would not fit a signed int.
QString hex_word(const std::vector<uint8_t> &rom, size_t offset)
{
    const uint32_t word = uint32_t(rom[offset]) << 24 | uint32_t(rom[offset + 1]) << 16 |
                          uint32_t(rom[offset + 2]) << 8 | rom[offset + 3];
    return QStringLiteral("%1").arg(word, 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace

CartFacts cli_cart_facts(const CliArgs &args, CliLog &log, bool printLines)
{
    // Has to come before info_run, or the drive named by --device would not limit the search.
    if (!args.device.isEmpty())
        find_device_restrict(native_path_bytes(args.device).constData());
    CartFacts facts;
    FactsReport report(facts, log, printLines);
    facts.result = info_run(report);
    if (!facts.ok()) {
        for (const QString &text : report.kept)
            log.line(text);
        return facts;
    }
    facts.drivePath = QString::fromLocal8Bit(device_drive_state.root_path);
    facts.volumeLabel = label_text(device_drive_state.volume_label);
    facts.firmwareLabel = label_text(device_drive_state.firmware_label);
    if (!facts.header.empty()) {
        std::vector<uint8_t> copy = facts.header; // the lookup swaps bytes in place
        facts.inCatalogue = lookupCartridge(copy.data(), facts.catalogue) != 0;
    }
    // Folds Info's own code for unknown into the -1 that CartFacts promises and the JSON step
    // tests for with >= 0.
    if (facts.eepType == EEP_UNKNOWN)
        facts.eepType = -1;
    return facts;
}

QJsonObject cli_cart_facts_json(const CartFacts &facts)
{
    QJsonObject json;
    json[QStringLiteral("device")] = QJsonObject{
        {QStringLiteral("path"), facts.drivePath},
        {QStringLiteral("label"), facts.volumeLabel},
        {QStringLiteral("firmware"), facts.firmwareLabel},
    };
    std::vector<uint8_t> rom = facts.header;
    rom_to_big_endian(rom.data(), rom.size());
    // Bytes that match the open-bus pattern count as no answer, so header and cic stay null.
    const bool answered = !rom.empty() && !open_bus_matches(rom.data(), rom.size(), ROM_BASE_ADDRESS);
    QJsonValue header(QJsonValue::Null);
    QJsonValue cic(QJsonValue::Null);
    // The size test covers the fixed offsets read below, which reach up to 0x3E.
    if (answered && rom.size() >= ROM_HEADER_SIZE) {
        const RomHeader fields = rom_header_parse(rom.data(), rom.size());
        header = QJsonObject{
            {QStringLiteral("title"), fields.title},
            {QStringLiteral("gameCode"), fields.gameCode},
            {QStringLiteral("region"), rom_header_region_name(fields.regionCode)},
            {QStringLiteral("revision"), fields.revision},
            {QStringLiteral("crc1"), hex_word(rom, 0x10)},
            {QStringLiteral("crc2"), hex_word(rom, 0x14)},
        };
        if (const CicVariant *variant = cic_detect(rom.data(), rom.size()))
            cic = cic_number(*variant, rom[0x3E]);
    }
    json[QStringLiteral("header")] = header;
    QJsonValue row(QJsonValue::Null);
    if (facts.inCatalogue) {
        const CartInfo &c = facts.catalogue;
        // An unknown type gives an empty text, which turns both saveType and saveSize into null,
        // even when ramSize is 0. A known type with ramSize 0 gives "none" and size 0; SRAM with
        // 32768 gives "sram" and 32768.
        const QString type = c.eepType == EEP_UNKNOWN ? QString() : c.ramSize == 0 ? QStringLiteral("none")
                                                                                   : cli_save_type_name(c.eepType);
        row = QJsonObject{
            {QStringLiteral("title"), c.title},
            {QStringLiteral("year"), c.year},
            {QStringLiteral("publisher"), c.publisher},
            {QStringLiteral("serial"), c.serial},
            {QStringLiteral("romSize"), c.romSize},
            {QStringLiteral("saveType"), or_null(!type.isEmpty(), type)},
            {QStringLiteral("saveSize"), or_null(!type.isEmpty(), c.ramSize)},
        };
    }
    json[QStringLiteral("catalogue")] = row;
    json[QStringLiteral("cic")] = cic;
    // For a catalogued cartridge romSize holds the catalogue's figure, not a measurement, so this
    // is null; the probed save type follows the same rule.
    json[QStringLiteral("measuredRomSize")] = or_null(!facts.inCatalogue && facts.romSize > 0, facts.romSize);
    json[QStringLiteral("probedSaveType")] =
        or_null(!facts.inCatalogue && facts.eepType >= 0, cli_save_type_name(facts.eepType));
    return json;
}

// Uses a unit only when it divides evenly: 8388608 gives "8 MiB", 1572864 gives "1536 KiB" and
// 1500 stays "1500 bytes". The >= tests keep 0 from becoming "0 MiB".
QString cli_size_text(qint64 bytes)
{
    if (bytes >= 1048576 && bytes % 1048576 == 0)
        return QStringLiteral("%1 MiB").arg(bytes / 1048576);
    if (bytes >= 1024 && bytes % 1024 == 0)
        return QStringLiteral("%1 KiB").arg(bytes / 1024);
    return QStringLiteral("%1 bytes").arg(bytes);
}

QString cli_save_type_name(int eepType)
{
    switch (eepType) {
    case EEP_SRAM: return QStringLiteral("sram");
    case EEP_EEPROM: return QStringLiteral("eeprom");
    case EEP_FLASHRAM: return QStringLiteral("flashram");
    default: return QString();
    }
}
