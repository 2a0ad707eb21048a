#include "dat_catalogue.h"

#include "image_digest.h"
#include "user_data_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>

#include <map>

#include <zlib.h>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("DatCatalogue", text);
}

// A hex checksum attribute of the given length in bytes; absent is fine
// (empty result), anything else but hex digits of that length is not.
bool hex_attribute(const QXmlStreamAttributes &attributes, const char *name, int bytes, QByteArray *out)
{
    const QString text = attributes.value(QLatin1String(name)).toString().trimmed();
    out->clear();
    if (text.isEmpty())
        return true;
    if (text.size() != 2 * bytes)
        return false;
    for (const QChar c : text)
        if (!c.isDigit() && !QStringLiteral("abcdefABCDEF").contains(c))
            return false;
    *out = QByteArray::fromHex(text.toLatin1());
    return true;
}

bool failure(QString *error, qint64 line, const QString &why)
{
    *error = tr("line %1: %2").arg(line).arg(why);
    return false;
}

// One <rom>: size and CRC32 are what every catalogue gives and the verdict
// needs; the longer checksums are checked where given. A ROM the DAT marks
// as never dumped carries no checksums and is left out.
bool rom_read(const QXmlStreamReader &xml, const QString &game, DatCatalogue *dat, QString *error)
{
    const QXmlStreamAttributes a = xml.attributes();
    const qint64 line = xml.lineNumber();
    if (a.value(QLatin1String("status")) == QLatin1String("nodump"))
        return true;
    DatEntry entry;
    entry.game = game;
    entry.romName = a.value(QLatin1String("name")).toString();
    entry.serial = a.value(QLatin1String("serial")).toString().trimmed();
    bool ok = false;
    entry.size = a.value(QLatin1String("size")).toString().trimmed().toULongLong(&ok);
    if (!ok || entry.size == 0)
        return failure(error, line, tr("the ROM \"%1\" has no valid size").arg(entry.romName));
    QByteArray crc;
    if (!hex_attribute(a, "crc", 4, &crc) || crc.isEmpty())
        return failure(error, line, tr("the ROM \"%1\" has no valid crc").arg(entry.romName));
    entry.crc32 = (uint32_t(uint8_t(crc[0])) << 24) | (uint32_t(uint8_t(crc[1])) << 16) |
                  (uint32_t(uint8_t(crc[2])) << 8) | uint32_t(uint8_t(crc[3]));
    if (!hex_attribute(a, "md5", 16, &entry.md5))
        return failure(error, line, tr("the ROM \"%1\" has a bad md5").arg(entry.romName));
    if (!hex_attribute(a, "sha1", 20, &entry.sha1))
        return failure(error, line, tr("the ROM \"%1\" has a bad sha1").arg(entry.romName));
    if (!hex_attribute(a, "sha256", 32, &entry.sha256))
        return failure(error, line, tr("the ROM \"%1\" has a bad sha256").arg(entry.romName));
    dat->entries.append(entry);
    return true;
}

bool header_read(QXmlStreamReader &xml, DatCatalogue *dat)
{
    while (xml.readNextStartElement()) {
        const auto name = xml.name();
        if (name == QLatin1String("name"))
            dat->name = xml.readElementText().trimmed();
        else if (name == QLatin1String("description"))
            dat->description = xml.readElementText().trimmed();
        else if (name == QLatin1String("version"))
            dat->version = xml.readElementText().trimmed();
        else
            xml.skipCurrentElement();
    }
    return !xml.hasError();
}

// A <game> (or <machine>, as some tools write it) with its ROMs; other
// children (description, release, sample) are skipped.
bool game_read(QXmlStreamReader &xml, DatCatalogue *dat, QString *error)
{
    const QString game = xml.attributes().value(QLatin1String("name")).toString().trimmed();
    if (game.isEmpty())
        return failure(error, xml.lineNumber(), tr("a game without a name"));
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("rom") && !rom_read(xml, game, dat, error))
            return false;
        xml.skipCurrentElement();
    }
    return true;
}

// The public N64 DATs are well under a MiB; a file far past that is no DAT
// and is not read into memory.
constexpr qint64 DAT_SIZE_MAX = 64 << 20;

// The whole file, or false with *error saying why.
bool file_read(QFile &in, QByteArray *bytes, QString *error)
{
    // A FIFO would block the open, a device would never end.
    const QFileInfo info(in.fileName());
    if (info.exists() && !info.isFile()) {
        *error = tr("%1 is not a regular file.").arg(in.fileName());
        return false;
    }
    if (!in.open(QIODevice::ReadOnly)) {
        *error = tr("Cannot read %1: %2").arg(in.fileName(), in.errorString());
        return false;
    }
    if (in.size() > DAT_SIZE_MAX) {
        *error = tr("%1: %2 bytes is too large for a DAT (at most %3)").arg(in.fileName()).arg(in.size()).arg(DAT_SIZE_MAX);
        return false;
    }
    *bytes = in.readAll();
    return true;
}

QString data_folder()
{
    return user_data_folder();
}

} // namespace

bool dat_parse(const QByteArray &bytes, DatCatalogue *dat, QString *error)
{
    DatCatalogue parsed;
    QXmlStreamReader xml(bytes);
    if (!xml.readNextStartElement()) {
        if (xml.hasError())
            return failure(error, xml.lineNumber(), xml.errorString());
        return failure(error, xml.lineNumber(), tr("not a DAT: no XML element in the file"));
    }
    if (xml.name() != QLatin1String("datafile"))
        return failure(error, xml.lineNumber(),
                       tr("not a DAT: the file's element is <%1>, not <datafile>").arg(xml.name().toString()));
    while (xml.readNextStartElement()) {
        const auto name = xml.name();
        if (name == QLatin1String("header")) {
            if (!header_read(xml, &parsed))
                break;
        } else if (name == QLatin1String("game") || name == QLatin1String("machine")) {
            if (!game_read(xml, &parsed, error))
                return false;
        } else {
            xml.skipCurrentElement();
        }
    }
    // The reader stops at the first fault; a document that ends early or
    // has text after its element is one too.
    if (!xml.hasError()) {
        while (!xml.atEnd())
            xml.readNext();
    }
    if (xml.hasError())
        return failure(error, xml.lineNumber(), xml.errorString());
    if (parsed.entries.isEmpty())
        return failure(error, xml.lineNumber(), tr("not a DAT of ROMs: no <rom> entry with a size and a crc"));
    *dat = parsed;
    return true;
}

QString dat_stored_path()
{
    return data_folder() + QStringLiteral("/catalogue.dat");
}

bool dat_import(const QString &file, DatCatalogue *dat, QString *error)
{
    QFile in(file);
    QByteArray bytes;
    if (!file_read(in, &bytes, error))
        return false;
    DatCatalogue parsed;
    QString why;
    if (!dat_parse(bytes, &parsed, &why)) {
        *error = QStringLiteral("%1: %2").arg(file, why);
        return false;
    }
    // Written aside and renamed over the old copy: an import that fails
    // half-way leaves the previous one whole.
    QSaveFile out(dat_stored_path());
    if (!QDir().mkpath(data_folder()) || !out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() ||
        !out.commit()) {
        *error = tr("Cannot store the DAT as %1: %2").arg(dat_stored_path(), out.errorString());
        return false;
    }
    *dat = parsed;
    return true;
}

bool dat_load(DatCatalogue *dat, QString *error)
{
    error->clear();
    QFile in(dat_stored_path());
    if (!in.exists())
        return false;
    QByteArray bytes;
    if (!file_read(in, &bytes, error))
        return false;
    QString why;
    if (!dat_parse(bytes, dat, &why)) {
        *error = QStringLiteral("%1: %2").arg(in.fileName(), why);
        return false;
    }
    return true;
}

bool dat_remove(QString *error)
{
    QFile stored(dat_stored_path());
    if (!stored.exists()) {
        *error = tr("No DAT is imported.");
        return false;
    }
    if (!stored.remove()) {
        *error = tr("Cannot remove %1: %2").arg(stored.fileName(), stored.errorString());
        return false;
    }
    return true;
}

QString dat_source_text(const DatCatalogue &dat)
{
    return tr("imported DAT, %1 entries").arg(dat.entries.size());
}

const DatEntry *dat_find(const DatCatalogue &dat, size_t size, const ImageDigest &digest)
{
    for (const DatEntry &entry : dat.entries) {
        if (entry.size != size || entry.crc32 != digest.crc32)
            continue;
        if ((entry.md5.isEmpty() || entry.md5 == digest.md5) && (entry.sha1.isEmpty() || entry.sha1 == digest.sha1) &&
            (entry.sha256.isEmpty() || entry.sha256 == digest.sha256))
            return &entry;
    }
    return nullptr;
}

const DatEntry *dat_find_prefix(const DatCatalogue &dat, const uint8_t *image, size_t size)
{
    // The CRC32 of every start at once: the running CRC at each entry size
    // below the image's, in one pass over the image.
    std::map<quint64, uint32_t> crcAt;
    for (const DatEntry &entry : dat.entries)
        if (entry.size < size)
            crcAt[entry.size] = 0;
    uint32_t crc = uint32_t(crc32(0L, Z_NULL, 0));
    quint64 done = 0;
    for (auto &at : crcAt) {
        crc = uint32_t(crc32(crc, image + done, uInt(at.first - done)));
        done = at.first;
        at.second = crc;
    }
    for (const auto &at : crcAt) {
        for (const DatEntry &entry : dat.entries) {
            if (entry.size != at.first || entry.crc32 != at.second)
                continue;
            if (entry.sha1.isEmpty())
                return &entry;
            ImageDigester sha1(ImageDigester::SHA1);
            sha1.add(image, size_t(entry.size));
            if (sha1.result().sha1 == entry.sha1)
                return &entry;
        }
    }
    return nullptr;
}

const DatEntry *dat_find_crc(const DatCatalogue &dat, uint32_t crc32, quint64 size)
{
    for (const DatEntry &entry : dat.entries)
        if (entry.crc32 == crc32 && entry.size == size)
            return &entry;
    return nullptr;
}

QVector<const DatEntry *> dat_find_serial(const DatCatalogue &dat, const QString &gameCode)
{
    QVector<const DatEntry *> found;
    if (gameCode.isEmpty())
        return found;
    for (const DatEntry &entry : dat.entries)
        if (entry.serial.compare(gameCode, Qt::CaseInsensitive) == 0)
            found.append(&entry);
    return found;
}
