/*
 * Names a save backup and spells the command that restores it. The game code read from the
 * cartridge goes into the file name beside the time, and the path of a backup goes, quoted where
 * needed, into the restore command. Reading the game code is the one step that calls the device.
 */
#include "ops/save_backup.h"

#include "cartinfo/user_data_folder.h"
#include "device.h"
#include "device/cart_types.h"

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
        // The code becomes part of a file name, so a single byte outside A-Z and 0-9, such as a
        // NUL or a slash, turns the whole result into "unknown".
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return QStringLiteral("unknown");
        code += QLatin1Char(c);
    }
    return code;
}

namespace {

// Quoted for the system's shell unless every character is plain.
QString shell_quoted(const QString &text)
{
    // Empty text is not plain: unquoted, it would vanish from the command line instead of being an
    // empty argument.
    bool plain = !text.isEmpty();
    for (const QChar c : text)
        plain = plain && c.unicode() < 128 && (c.isLetterOrNumber() || QStringLiteral("/\\._-:+,@=").contains(c));
    if (plain)
        return text;
#ifdef Q_OS_WIN
    return QLatin1Char('"') + text + QLatin1Char('"'); // a path holds no '"' there
#else
    QString inner = text;
    // Nothing can be escaped inside single quotes, so each quote closes the string, adds an
    // escaped quote and reopens it: a'b becomes 'a'\''b'.
    return QLatin1Char('\'') + inner.replace(QLatin1String("'"), QLatin1String("'\\''")) + QLatin1Char('\'');
#endif
}

} // namespace

QString save_backup_restore_command(const QString &path, int eepType, qint32 size)
{
    const QString type = eepType == EEP_EEPROM     ? QStringLiteral("eeprom")
                         : eepType == EEP_FLASHRAM ? QStringLiteral("flashram")
                                                   : QStringLiteral("sram");
    return QStringLiteral("n64dumper-cli write-save %1 --save-type %2 --save-size %3")
        .arg(shell_quoted(path), type)
        .arg(size);
}

QString save_backup_folder()
{
    return user_data_folder() + QStringLiteral("/backups");
}

QString save_backup_path(const QString &gameCode, const QDateTime &when)
{
    return save_backup_folder() + QLatin1Char('/') + gameCode + when.toString(QStringLiteral("_yyyyMMdd-HHmmss"))
           + QStringLiteral(".sav");
}
