/*
 * Judges a dump by three kinds of evidence and collects the findings in one DumpVerdict. The
 * judging function first looks for the image in the imported DAT and the built-in table, then
 * recomputes the header checksum, and last looks for signs of a wrongly chosen ROM size. The
 * helpers fill the verdict through a pointer, and later steps read what earlier ones stored: the
 * digest must be in place before the DAT is searched, and the catalogue result before the size
 * warnings. The text functions only arrange a verdict that is already filled.
 */
#include "dump_verdict.h"

#include "cic.h"
#include "dat_catalogue.h"
#include "gamedb.h"
#include "rom_bus.h"
#include "rom_header.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Byte offsets into the image in big-endian order. The two checksum words lie side by side, so the
// pair ends at 0x18.
const uint32_t HEADER_CRC1 = 0x10;
const uint32_t HEADER_CRC2 = 0x14;
const uint32_t REGION_OFFSET = 0x3E;

QString tr(const char *text)
{
    return QCoreApplication::translate("DumpVerdict", text);
}

// Padded to eight digits, so 0x1A2B gives "00001A2B".
QString hex32(uint32_t v)
{
    return QStringLiteral("%1").arg(v, 8, 16, QLatin1Char('0')).toUpper();
}

// Each byte is widened before its shift, as a byte of 0x80 or more shifted by 24 would not fit a
// signed int. The bytes 12 34 56 78 give 0x12345678.
uint32_t be32(const uint8_t *p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// The checksum alone decides, and the first row wins if several share it. nullptr when none has
// it.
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

// Sets headerLine on every path, while header stays NotChecked unless the sums could be compared.
// The length test comes first because the CIC detection and the region byte need the boot code to
// be there.
void header_judge(const uint8_t *image, size_t size, DumpVerdict *verdict)
{
    // A dump cut short is no bad dump: its bytes may be right, its size is not.
    const QString tooShort = tr("Header checksum not checked: the dump ends inside the area it covers; the ROM size "
                                "chosen was too small.");
    verdict->header = DumpVerdict::Header::NotChecked;
    if (size < BOOT_CODE_END) {
        verdict->headerLine = tooShort;
        return;
    }
    const CicVariant *cic = cic_detect(image, size);
    if (!cic) {
        verdict->headerLine = tr("Header checksum not checked: the boot code matches no known CIC.");
        return;
    }
    verdict->cic = cic_number(*cic, image[REGION_OFFSET]);
    uint32_t crc1 = 0, crc2 = 0;
    // Past a short image the sum reads open bus, as a cartridge that small shows.
    cic_header_checksum(*cic, image, size, crc1, crc2);
    // Equality is tested before the length, so a short image whose sum still agrees counts as OK.
    // Only a differing sum is put down to the missing bytes when the image ends inside the covered
    // area; with the whole area present it is a mismatch.
    if (crc1 == be32(image + HEADER_CRC1) && crc2 == be32(image + HEADER_CRC2)) {
        verdict->header = DumpVerdict::Header::Ok;
        verdict->headerLine = tr("Header checksum OK (CIC %1).").arg(verdict->cic);
    } else if (size < BOOT_CODE_END + CHECKSUM_LENGTH) {
        verdict->headerLine = tooShort;
    } else {
        verdict->header = DumpVerdict::Header::Mismatch;
        verdict->headerLine = tr("Header checksum mismatch: the dump is probably bad.");
    }
}

// prefix is used only when whole is false, so callers with a whole match pass 0. The name is
// appended after arg() has run, so a "%1" within a title is left as it is.
void catalogue_found(DumpVerdict *verdict, const QString &name, const QString &source, bool whole, size_t prefix)
{
    verdict->catalogueName = name;
    verdict->catalogueSource = source;
    verdict->catalogueWhole = whole;
    const QString named = name + QStringLiteral(" (") + source + QLatin1Char(')');
    verdict->catalogueLine = whole ? tr("Known-good dump: ") + named
                                   : tr("Known-good dump in the first %1 bytes: ").arg(prefix) + named;
}

// The imported DAT: the whole image, else its start. True when it knew it.
bool dat_judge(const uint8_t *image, size_t size, const DatCatalogue &dat, DumpVerdict *verdict)
{
    // The whole image goes first because it is the stronger finding, and it needs only the digest
    // already taken. The search for a start has to hash the image's bytes again.
    if (const DatEntry *entry = dat_find(dat, size, verdict->digest)) {
        catalogue_found(verdict, entry->game, dat_source_text(dat), true, 0);
        return true;
    }
    if (const DatEntry *entry = dat_find_prefix(dat, image, size)) {
        catalogue_found(verdict, entry->game, dat_source_text(dat), false, size_t(entry->size));
        return true;
    }
    return false;
}

// The DAT's entries for the header's game code, when none of them has the
// dump's size: the size chosen was probably wrong.
void dat_size_warning(const uint8_t *image, size_t size, const DatCatalogue &dat, DumpVerdict *verdict)
{
    // A header without a game code finds no entries, so it gives no warning. One entry of the
    // dump's size is enough to stay silent; otherwise the first entry in the DAT's order is the
    // one quoted.
    const QVector<const DatEntry *> coded = dat_find_serial(dat, rom_header_parse(image, size).gameCode);
    if (coded.isEmpty() || std::any_of(coded.begin(), coded.end(), [size](const DatEntry *e) { return e->size == size; }))
        return;
    verdict->warnings << tr("Warning: the imported DAT lists a ROM size of %1 KB for this cartridge (%2); the dump is "
                            "%3 KB.")
                             .arg(coded.front()->size / 1024)
                             .arg(coded.front()->game)
                             .arg(size / 1024);
}

bool all_one_byte(const uint8_t *data, size_t size)
{
    return std::all_of(data, data + size, [data](uint8_t b) { return b == data[0]; });
}

} // namespace

QString dump_checksum_line(const ImageDigest &digest)
{
    return QStringLiteral("CRC32 %1  MD5 %2  SHA-1 %3  SHA-256 %4")
        .arg(hex32(digest.crc32), QString::fromLatin1(digest.md5.toHex()), QString::fromLatin1(digest.sha1.toHex()),
             QString::fromLatin1(digest.sha256.toHex()));
}

QStringList DumpVerdict::lines() const
{
    return QStringList{dump_checksum_line(digest), catalogueLine, headerLine} + warnings;
}

// The order of the tests is the ranking. A mismatch or a warning outranks even a whole known-good
// match, and such a match outranks a header that was not checked. The last line is reached only
// with the header OK, no warnings and no catalogue name.
QString DumpVerdict::summary() const
{
    if (header == Header::Mismatch)
        return tr("header checksum mismatch, see above.");
    if (!warnings.isEmpty())
        return tr("the ROM size chosen looks wrong, see above.");
    if (!catalogueName.isEmpty() && catalogueWhole)
        return tr("a known-good dump of %1.").arg(catalogueName);
    if (header == Header::NotChecked)
        return tr("header checksum not checked, see above.");
    if (!catalogueName.isEmpty())
        return tr("header checksum OK; the known-good image is its start, see above.");
    return tr("header checksum OK; not in the catalogue.");
}

DumpVerdict dump_judge(const uint8_t *image, size_t size, const ImageDigest &digest, const GameEntry *table,
                       size_t tableSize, const DatCatalogue *dat)
{
    DumpVerdict verdict;
    verdict.digest = digest;
    const bool knownByDat = dat && dat_judge(image, size, *dat, &verdict);

    const GameEntry *known = row_with_crc(table, tableSize, digest.crc32);
    std::vector<const GameEntry *> keyed;
    // The key needs 0x18 bytes. With fewer, keyed stays empty, which also turns off the search for
    // a known start and the built-in size warning.
    if (size >= HEADER_CRC2 + 4)
        keyed = rows_with_key(table, tableSize, be32(image + HEADER_CRC1), be32(image + HEADER_CRC2));
    // A ROM size no settings entry has is dumped at the next larger one: its
    // known image is then the start of the dump.
    const GameEntry *prefix = nullptr;
    // Tried only when no row has the CRC32 of the whole dump. Rows sharing the key may differ in
    // size, so each shorter one is tested over its own length: a 12 MiB row against a 16 MiB dump
    // hashes the first 12 MiB. The size comparison also keeps that hash inside the image.
    for (const GameEntry *row : keyed) {
        if (!known && row->romSize < size && image_crc32(image, row->romSize) == row->checksum) {
            prefix = row;
            break;
        }
    }
    const QString builtIn = tr("built-in catalogue");
    if (knownByDat) {
        // named by the imported catalogue; the built-in one is not asked
    } else if (known) {
        catalogue_found(&verdict, QString::fromUtf8(known->title), builtIn, true, 0);
    } else if (prefix) {
        catalogue_found(&verdict, QString::fromUtf8(prefix->title), builtIn, false, prefix->romSize);
    } else if (dat) {
        verdict.catalogueLine =
            tr("CRC32 not found in the imported DAT (%1 entries) or the built-in catalogue.").arg(dat->entries.size());
    } else {
        verdict.catalogueLine = tr("CRC32 not found in the catalogue.");
    }

    header_judge(image, size, &verdict);

    // Settled by the catalogue branches above. A match of the start only leaves it false, so the
    // size warnings still apply to a dump that is longer than its known image.
    const bool knownWhole = verdict.catalogueWhole;
    const bool sizeListed =
        std::any_of(keyed.begin(), keyed.end(), [size](const GameEntry *row) { return row->romSize == size; });
    // Sizes are given in units of 1024 bytes: a 12 MiB row against a 16 MiB dump reads 12288 KB
    // and 16384 KB.
    if (!knownWhole && !keyed.empty() && !sizeListed)
        verdict.warnings << tr("Warning: the catalogue lists a ROM size of %1 KB for this cartridge; the dump is %2 KB.")
                                .arg(keyed.front()->romSize / 1024)
                                .arg(size / 1024);
    if (!knownWhole && dat)
        dat_size_warning(image, size, *dat, &verdict);
    // A ROM half the chosen size may repeat in the upper half. In a 16 MiB image the quarter is 4
    // MiB, so the bytes from 12 MiB are compared with those from 4 MiB. Quarters filled with one
    // byte value are excepted, since plain padding would match without any mirroring. This runs
    // for known images too.
    if (size >= 8 && size % 8 == 0) {
        const size_t quarter = size / 4;
        const uint8_t *last = image + 3 * quarter;
        if (open_bus_matches(last, quarter, 3 * uint32_t(quarter)))
            verdict.warnings << tr("Warning: the last quarter of the image is open bus: the ROM size chosen was too big.");
        else if (std::memcmp(last, image + quarter, quarter) == 0 && !all_one_byte(last, quarter))
            verdict.warnings << tr("Warning: the last quarter of the image mirrors its first half: the ROM size "
                                   "chosen was too big.");
    }
    return verdict;
}

QStringList dump_verdict(const uint8_t *image, size_t size, const GameEntry *table, size_t tableSize)
{
    return dump_verdict(image, size, image_digest(image, size), table, tableSize);
}

// Without a DAT the catalogue line speaks of the built-in catalogue only, and the size warnings
// rest on its table alone.
QStringList dump_verdict(const uint8_t *image, size_t size, const ImageDigest &digest, const GameEntry *table,
                         size_t tableSize)
{
    return dump_judge(image, size, digest, table, tableSize, nullptr).lines();
}
