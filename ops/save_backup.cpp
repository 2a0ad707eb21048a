/*
 * Names a save backup from the game code in the cartridge's ROM header and a time; it only builds
 * the path and creates neither folder nor file.
 */
#include "ops/save_backup.h"

#include <QStandardPaths>

#include "device.h"

namespace {

constexpr uint32_t HEADER_READ = 1024;    // the smallest read that reaches the device
constexpr uint32_t GAME_CODE_OFFSET = 0x3B; // category, two-letter id, region
constexpr int GAME_CODE_LENGTH = 4;

} // namespace

QString save_backup_game_code()
{
    alignas(4096) static thread_local uint8_t header[HEADER_READ];
    if (!set_address(ROM_BASE_ADDRESS) || read_block(ROM_BASE_ADDRESS, header, HEADER_READ) < int32_t(HEADER_READ))
        return QStringLiteral("unknown");
    QString code;
    for (int i = 0; i < GAME_CODE_LENGTH; ++i) {
        const char c = char(header[GAME_CODE_OFFSET + i]);
        // The code becomes part of a file name, so one character outside A-Z and 0-9 discards all
        // four.
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return QStringLiteral("unknown");
        code += QLatin1Char(c);
    }
    return code;
}

QString save_backup_path(const QString &gameCode, const QDateTime &when)
{
    // The name resolves to one second: the same code twice within it gives the same path.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/backups/")
           + gameCode + when.toString(QStringLiteral("_yyyyMMdd-HHmmss")) + QStringLiteral(".sav");
}
