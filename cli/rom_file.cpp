/*
 * Loads a whole ROM image into memory and notes its byte order without converting it; callers do
 * that themselves. On false the reason is already printed, and rom may be partly filled.
 */
#include "cli/rom_file.h"

#include <QFile>

#include "cli/cli.h"
#include "device/cart_types.h"

bool rom_file_read(const QString &path, RomFile *rom)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        cli_err(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
        return false;
    }
    // Checked before the resize, so an oversized file is never buffered.
    if (file.size() == 0 || file.size() > ROM_SIZE_MAX) {
        cli_err(QStringLiteral("%1: %2 bytes is no ROM image (1 to %3 bytes)").arg(path).arg(file.size()).arg(ROM_SIZE_MAX));
        return false;
    }
    rom->bytes.resize(size_t(file.size()));
    // A short read counts as a failure, so no zero-filled tail passes for ROM data.
    if (file.read(reinterpret_cast<char *>(rom->bytes.data()), file.size()) != file.size()) {
        cli_err(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
        return false;
    }
    rom->order = rom_order_detect(rom->bytes.data(), rom->bytes.size());
    return true;
}

QString rom_file_first_word(const RomFile &rom)
{
    QStringList bytes;
    // Two digits each, so 5 shows as "05"; a file under four bytes gives fewer.
    for (size_t i = 0; i < 4 && i < rom.bytes.size(); ++i)
        bytes << QStringLiteral("%1").arg(rom.bytes[i], 2, 16, QLatin1Char('0')).toUpper();
    return bytes.join(QLatin1Char(' '));
}
