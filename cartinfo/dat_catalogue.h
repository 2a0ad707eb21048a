#pragma once
// An imported catalogue of known-good dumps in the Logiqx XML format that
// the preservation groups publish (a <datafile> of <game> elements, each
// with <rom name= size= crc= md5= sha1= .../>). The user imports a newer
// one than the client carries; it is kept in the user's data folder and
// consulted before the built-in catalogue.

#include <QByteArray>
#include <QString>
#include <QVector>

#include <cstddef>
#include <cstdint>

struct DatEntry {
    QString game;      // the game's name, what a dump is called ("Super Mario 64 (USA)")
    QString romName;   // the ROM file's name in the DAT
    quint64 size = 0;  // bytes
    uint32_t crc32 = 0;
    QByteArray md5;    // raw bytes; empty when the DAT gives none
    QByteArray sha1;
    QByteArray sha256;
    QString serial;    // the header's game code as the DAT gives it, or ""
};

struct DatCatalogue {
    QString name;        // from the DAT's <header>
    QString description;
    QString version;
    QVector<DatEntry> entries;
};

// Parses a Logiqx DAT. False with the reason in *error, "line N: ..."
// naming where the file went wrong (malformed XML, not a DAT, a ROM entry
// with a missing or bad size or checksum, no ROM entries at all).
bool dat_parse(const QByteArray &xml, DatCatalogue *dat, QString *error);

// Where the imported DAT is kept in the user's data folder.
QString dat_stored_path();

// Checks file and keeps a copy of it in place of the previous import,
// which stays as it was when file is refused. *dat is the new catalogue.
bool dat_import(const QString &file, DatCatalogue *dat, QString *error);

// The imported catalogue. False when there is none (*error empty) or the
// stored copy cannot be read (*error says why).
bool dat_load(DatCatalogue *dat, QString *error);

// Drops the import. False with *error when there was none or it could not
// be removed.
bool dat_remove(QString *error);

// "imported DAT, N entries": how verdicts name this catalogue.
QString dat_source_text(const DatCatalogue &dat);

struct ImageDigest;

// The entry the image is: its size, CRC32 and every longer checksum the
// entry gives agree. nullptr when none is.
const DatEntry *dat_find(const DatCatalogue &dat, size_t size, const ImageDigest &digest);

// An entry smaller than the image that is the image's start (a ROM dumped
// at the next larger size): CRC32 and, where given, SHA-1 of that many
// bytes agree. The smallest such entry, or nullptr.
const DatEntry *dat_find_prefix(const DatCatalogue &dat, const uint8_t *image, size_t size);

// The first entry with this CRC32 and size, or nullptr.
const DatEntry *dat_find_crc(const DatCatalogue &dat, uint32_t crc32, quint64 size);

// The entries whose serial is this game code, in the DAT's order.
QVector<const DatEntry *> dat_find_serial(const DatCatalogue &dat, const QString &gameCode);
