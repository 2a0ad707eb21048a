#include "dump_name.h"

#include "dat_catalogue.h"
#include "gamedb.h"
#include "rom_bus.h"
#include "rom_header.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace {

const QString EXTENSION = QStringLiteral(".n64");
const QString UNKNOWN = QStringLiteral("cartridge");
// Room for the extension and a ".txt" report within the 255 bytes of a
// file name, even with every character taking three bytes in UTF-8.
constexpr int NAME_MAX_CHARACTERS = 80;

uint32_t be32(const uint8_t *p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

} // namespace

QString dump_name_clean(const QString &name)
{
    static const QRegularExpression refused(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1F\\x7F]"));
    static const QRegularExpression reserved(QStringLiteral("^(CON|PRN|AUX|NUL|COM[0-9]|LPT[0-9])$"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString clean = name;
    clean.replace(refused, QStringLiteral("_"));
    clean = clean.left(NAME_MAX_CHARACTERS);
    if (!clean.isEmpty() && clean.at(clean.size() - 1).isHighSurrogate()) // half a character is none
        clean.chop(1);
    // Windows drops trailing dots and blanks, so "Name." would become "Name".
    while (!clean.isEmpty() && (clean.endsWith(QLatin1Char('.')) || clean.endsWith(QLatin1Char(' '))))
        clean.chop(1);
    clean = clean.trimmed();
    if (clean.isEmpty())
        return UNKNOWN;
    if (reserved.match(clean).hasMatch())
        clean += QLatin1Char('_');
    return clean;
}

QString dump_name_propose(const uint8_t *header, size_t size)
{
    if (size < ROM_HEADER_SIZE)
        return UNKNOWN + EXTENSION;
    std::vector<uint8_t> start(header, header + ROM_HEADER_SIZE);
    rom_to_big_endian(start.data(), start.size());
    const GameEntry *row = gamedb_find(be32(start.data() + 0x10), be32(start.data() + 0x14));
    const QString code = rom_header_parse(start.data(), start.size()).gameCode;
    DatCatalogue dat;
    QString datError;
    if (dat_load(&dat, &datError)) {
        // The header only has the built-in catalogue's key; the image that
        // row stands for names the DAT's entry. Else the game code, when it
        // names one game only.
        if (const DatEntry *entry = row ? dat_find_crc(dat, row->checksum, row->romSize) : nullptr)
            return dump_name_clean(entry->game) + EXTENSION;
        const QVector<const DatEntry *> coded = dat_find_serial(dat, code);
        if (!coded.isEmpty() && std::all_of(coded.begin(), coded.end(),
                                            [&](const DatEntry *e) { return e->game == coded.front()->game; }))
            return dump_name_clean(coded.front()->game) + EXTENSION;
    }
    if (row)
        return dump_name_clean(QString::fromUtf8(row->title)) + EXTENSION;
    return (code.isEmpty() ? UNKNOWN : UNKNOWN + QLatin1Char(' ') + code) + EXTENSION;
}
