#pragma once
// What Info finds out about the device and the inserted cartridge, as data:
// the sizes a command takes when the command line leaves them out, the name
// of a dump, and `info --json`.

#include <QJsonObject>
#include <QString>

#include <vector>

#include "cartinfo/cart_info.h"
#include "cartinfo/info.h"
#include "cli/cli.h"

class CliLog;

struct CartFacts {
    InfoResult result = InfoResult::NoDevice;
    QString drivePath, volumeLabel, firmwareLabel;
    std::vector<uint8_t> header; // the start of the ROM as the bus delivered it; empty when not read
    bool inCatalogue = false;
    CartInfo catalogue;  // valid when inCatalogue
    int romSize = 0;     // what Info presets: the catalogue's, else the measured size; 0 unknown
    int eepType = -1;    // likewise for the save type (catalogue, else probed); -1 unknown
    int ramSize = 0;     // likewise for the save size; 0 unknown

    bool ok() const { return result == InfoResult::Identified || result == InfoResult::Unknown; }
    // "catalogue" when the catalogue named the cartridge, else "measured" / "probed".
    QString source(const char *otherwise) const
    {
        return inCatalogue ? QStringLiteral("catalogue") : QLatin1String(otherwise);
    }
};

// Runs Info on the drive of args.device (or the one found). Its lines go to
// log when printLines is set; otherwise only a failure's lines do.
CartFacts cli_cart_facts(const CliArgs &args, CliLog &log, bool printLines);

// The facts as one JSON object (device, header, catalogue row or null, CIC,
// measured size, probed save type).
QJsonObject cli_cart_facts_json(const CartFacts &facts);

// "8 MiB", "32 KiB", "512 bytes".
QString cli_size_text(qint64 bytes);
// "sram", "eeprom", "flashram" as --save-type takes them; "" for another code.
QString cli_save_type_name(int eepType);
