/*
 * Turns a finished dump into the lines shown to the user, without changing the image or keeping
 * state between calls. The shorter overload hashes the image and hands over to the longer one.
 * That one looks for the CRC32 of the whole dump first, then falls back on the rows that share the
 * two header checksum words. Those rows also tell whether the dump's size is plausible. The header
 * checksum and the open-bus and mirror tests need only the image, so they work for a cartridge the
 * table lacks.
 */
#include "dump_verdict.h"

#include "cic.h"
#include "gamedb.h"
#include "image_digest.h"
#include "rom_bus.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

const uint32_t HEADER_CRC1 = 0x10;
const uint32_t HEADER_CRC2 = 0x14;
const uint32_t REGION_OFFSET = 0x3E;

QString tr(const char *text)
{
    return QCoreApplication::translate("DumpVerdict", text);
}

QString hex32(uint32_t v)
{
    return QStringLiteral("%1").arg(v, 8, 16, QLatin1Char('0')).toUpper();
}

uint32_t be32(const uint8_t *p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

const GameEntry *row_with_crc(const GameEntry *table, size_t n, uint32_t crc)
{
    for (size_t i = 0; i < n; ++i)
        if (table[i].checksum == crc)
            return &table[i];
    return nullptr;
}

// Every row with the header key, in table order: a key can stand for
// several releases, not always of one size.
std::vector<const GameEntry *> rows_with_key(const GameEntry *table, size_t n, uint32_t crc1, uint32_t crc2)
{
    std::vector<const GameEntry *> rows;
    for (size_t i = 0; i < n; ++i)
        if (table[i].crc1 == crc1 && table[i].crc2 == crc2)
            rows.push_back(&table[i]);
    return rows;
}

QString header_line(const uint8_t *image, size_t size)
{
    // A dump cut short is no bad dump: its bytes may be right, its size is not.
    const QString tooShort = tr("Header checksum not checked: the dump ends inside the area it covers; the ROM size "
                                "chosen was too small.");
    // Must come before cic_detect, which also returns nullptr for a short image and would have it
    // reported as an unknown CIC. It also keeps the header reads below inside the image.
    if (size < BOOT_CODE_END)
        return tooShort;
    const CicVariant *cic = cic_detect(image, size);
    if (!cic)
        return tr("Header checksum not checked: the boot code matches no known CIC.");
    uint32_t crc1 = 0, crc2 = 0;
    // Past a short image the sum reads open bus, as a cartridge that small shows.
    cic_header_checksum(*cic, image, size, crc1, crc2);
    // A mismatch counts against the dump only from 0x101000 bytes up, where the sum used no
    // open-bus filler.
    if (crc1 != be32(image + HEADER_CRC1) || crc2 != be32(image + HEADER_CRC2))
        return size < BOOT_CODE_END + CHECKSUM_LENGTH ? tooShort
                                                      : tr("Header checksum mismatch: the dump is probably bad.");
    return tr("Header checksum OK (CIC %1).").arg(cic_number(*cic, image[REGION_OFFSET]));
}

bool all_one_byte(const uint8_t *data, size_t size)
{
    return std::all_of(data, data + size, [data](uint8_t b) { return b == data[0]; });
}

} // namespace

QStringList dump_verdict(const uint8_t *image, size_t size, const GameEntry *table, size_t tableSize)
{
    return dump_verdict(image, size, image_digest(image, size), table, tableSize);
}

QStringList dump_verdict(const uint8_t *image, size_t size, const ImageDigest &digest, const GameEntry *table,
                         size_t tableSize)
{
    QStringList lines;
    const uint32_t crc = digest.crc32;
    lines << QStringLiteral("CRC32 %1  SHA-1 %2").arg(hex32(crc), QString::fromLatin1(digest.sha1.toHex()));

    const GameEntry *known = row_with_crc(table, tableSize, crc);
    std::vector<const GameEntry *> keyed;
    if (size >= HEADER_CRC2 + 4)
        keyed = rows_with_key(table, tableSize, be32(image + HEADER_CRC1), be32(image + HEADER_CRC2));
    // A ROM size no settings entry has is dumped at the next larger one: its
    // known image is then the start of the dump.
    const GameEntry *prefix = nullptr;
    // The size test comes first so that the CRC never runs past the dump. For example, a 12 MiB
    // row can match the start of a 16 MiB dump, and the size warning below then appears as well.
    for (const GameEntry *row : keyed) {
        if (!known && row->romSize < size && image_crc32(image, row->romSize) == row->checksum) {
            prefix = row;
            break;
        }
    }
    if (known)
        lines << tr("Known-good dump: ") + QString::fromUtf8(known->title);
    else if (prefix)
        lines << tr("Known-good dump in the first %1 bytes: ").arg(prefix->romSize) + QString::fromUtf8(prefix->title);
    else
        lines << tr("CRC32 not found in the catalogue.");

    lines << header_line(image, size);

    // One row of the right size is enough to silence the warning, since releases sharing a key may
    // differ in size.
    const bool sizeListed =
        std::any_of(keyed.begin(), keyed.end(), [size](const GameEntry *row) { return row->romSize == size; });
    if (!known && !keyed.empty() && !sizeListed)
        lines << tr("Warning: the catalogue lists a ROM size of %1 KB for this cartridge; the dump is %2 KB.")
                     .arg(keyed.front()->romSize / 1024)
                     .arg(size / 1024);
    // A multiple of 8 gives a nonzero, even quarter, so no 16-bit bus word is split.
    if (size >= 8 && size % 8 == 0) {
        const size_t quarter = size / 4;
        const uint8_t *last = image + 3 * quarter;
        // Open bus is tested first because two open-bus quarters can also equal each other. The
        // mirror test compares quarters half the image apart: an 8 MiB ROM dumped as 16 MiB
        // repeats its bytes from 4 MiB at 12 MiB. Quarters of a single repeated byte are excluded,
        // as equal padding proves no mirroring.
        if (open_bus_matches(last, quarter, 3 * uint32_t(quarter)))
            lines << tr("Warning: the last quarter of the image is open bus: the ROM size chosen was too big.");
        else if (std::memcmp(last, image + quarter, quarter) == 0 && !all_one_byte(last, quarter))
            lines << tr("Warning: the last quarter of the image mirrors its first half: the ROM size chosen was too "
                        "big.");
    }
    return lines;
}
