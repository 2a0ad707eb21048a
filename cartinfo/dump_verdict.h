#pragma once
// What a finished ROM dump, or an image on disk, is worth: its checksums,
// whether a catalogue (an imported DAT first, then the built-in one) knows
// it as a good dump, whether its header checksum holds, and signs that the
// ROM size chosen was wrong.

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

#include "image_digest.h"

struct DatCatalogue;
struct GameEntry;

struct DumpVerdict {
    enum class Header { Ok, Mismatch, NotChecked };

    ImageDigest digest;
    QString catalogueLine;   // "Known-good dump: NAME (SOURCE)", or that none knows it
    QString catalogueName;   // the name that catalogue gives the image; "" when none knows it
    QString catalogueSource; // "imported DAT, N entries" or "built-in catalogue"; "" likewise
    bool catalogueWhole = false; // the known image is the whole dump, not only its start
    Header header = Header::NotChecked;
    QString headerLine;
    int cic = 0;             // the boot chip's number; 0 when the boot code matches none
    QStringList warnings;    // "Warning: ..." lines

    // One line per finding, in order: checksums, catalogue, header checksum,
    // warnings.
    QStringList lines() const;
    // The verdict in a few words, the worst finding first, for the line that
    // names the dump's file ("header checksum mismatch, see above.").
    QString summary() const;
};

// image is the image in the cartridge's (big-endian) order; digest must be
// that of its size bytes. table is the built-in catalogue (gameTable, or a
// test's own); dat the imported one, or nullptr when none is.
DumpVerdict dump_judge(const uint8_t *image, size_t size, const ImageDigest &digest, const GameEntry *table,
                       size_t tableSize, const DatCatalogue *dat);

// The lines of dump_judge without an imported catalogue, the checksums
// taken here or already taken (a dump hashes its image while reading it).
QStringList dump_verdict(const uint8_t *image, size_t size, const GameEntry *table, size_t tableSize);
QStringList dump_verdict(const uint8_t *image, size_t size, const ImageDigest &digest, const GameEntry *table,
                         size_t tableSize);

// "CRC32 ...  MD5 ...  SHA-1 ...  SHA-256 ...": the checksum line.
QString dump_checksum_line(const ImageDigest &digest);
