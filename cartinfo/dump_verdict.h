#pragma once
// What a finished ROM dump is worth: its checksums, whether the catalogue
// knows it as a good dump, whether its header checksum holds, and signs that
// the ROM size chosen was wrong.

#include <QStringList>

#include <cstddef>
#include <cstdint>

struct GameEntry;
struct ImageDigest;

// One line per finding, in order: checksums, catalogue, header checksum,
// warnings. image is the dump as the bus delivered it (big-endian); table is
// the catalogue to judge it by (gameTable, or a test's own).
QStringList dump_verdict(const uint8_t *image, size_t size, const GameEntry *table, size_t tableSize);
// The same with the image's checksums already taken (a dump hashes its
// image while reading it); digest must be that of the size bytes at image.
QStringList dump_verdict(const uint8_t *image, size_t size, const ImageDigest &digest, const GameEntry *table,
                         size_t tableSize);
