/*
 * Turns a finished verdict and the facts about its dump into the text kept beside the image. The
 * write function has the lines built, encodes them as UTF-8 and stores them at the path derived
 * from the image's own. Nothing is judged here: the verdict must be complete beforehand, and the
 * small helpers only put its values into words.
 */
#include "dump_report.h"

#include <QSaveFile>
#include <QStringList>

namespace {

const char *header_verdict(DumpVerdict::Header header)
{
    switch (header) {
    case DumpVerdict::Header::Ok: return "OK";
    case DumpVerdict::Header::Mismatch: return "mismatch";
    default: return "not checked";
    }
}

// An empty name means no catalogue knew the image. catalogueWhole has to be read after that test,
// as it is false for an unknown image too.
QString catalogue_verdict(const DumpVerdict &verdict)
{
    if (verdict.catalogueName.isEmpty())
        return QStringLiteral("not found");
    return verdict.catalogueWhole ? QStringLiteral("known-good") : QStringLiteral("known-good start of the image");
}

// A value stays on its line whatever it holds.
QString one_line(const QString &value)
{
    QString text = value;
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

QString dump_report_text(const DumpReport &r)
{
    const DumpVerdict &v = r.verdict;
    // Either field is enough to count as read from a device. A label without a firmware then gives
    // an empty firmware value, not "none".
    const bool read = !r.deviceLabel.isEmpty() || !r.deviceFirmware.isEmpty();
    const QString none = QStringLiteral("none");
    const QList<QPair<const char *, QString>> lines = {
        {"tool", QStringLiteral(N64_TOOL_NAME)},
        {"tool version", QStringLiteral(N64_TOOL_VERSION)},
        {"date", r.when.toUTC().toString(Qt::ISODate)},
        {"image", r.image},
        {"byte order", r.byteOrder},
        {"device label", read ? r.deviceLabel : QStringLiteral("none (judged from the file)")},
        {"device firmware", read ? r.deviceFirmware : none},
        {"rom size", QString::number(r.romSize)},
        {"crc32", QStringLiteral("%1").arg(v.digest.crc32, 8, 16, QLatin1Char('0')).toUpper()},
        {"md5", QString::fromLatin1(v.digest.md5.toHex())},
        {"sha1", QString::fromLatin1(v.digest.sha1.toHex())},
        {"sha256", QString::fromLatin1(v.digest.sha256.toHex())},
        {"header title", r.header.title},
        {"game code", r.header.gameCode.isEmpty() ? none : r.header.gameCode},
        {"region", rom_header_region_name(r.header.regionCode)},
        {"revision", QString::number(r.header.revision)},
        {"cic", v.cic ? QString::number(v.cic) : QStringLiteral("unknown")},
        {"header checksum", QLatin1String(header_verdict(v.header))},
        {"catalogue verdict", catalogue_verdict(v)},
        {"catalogue", v.catalogueSource.isEmpty() ? none : v.catalogueSource},
        {"catalogue name", v.catalogueName.isEmpty() ? none : v.catalogueName},
        {"warnings", v.warnings.isEmpty() ? none : v.warnings.join(QStringLiteral(" | "))},
    };
    QString text;
    for (const auto &line : lines)
        text += QLatin1String(line.first) + QStringLiteral(": ") + one_line(line.second) + QLatin1Char('\n');
    // The one key that can be absent; those above are written for every report, whatever their
    // value.
    if (!r.secondRead.isEmpty())
        text += QStringLiteral("second read: ") + one_line(r.secondRead) + QLatin1Char('\n');
    return text;
}

// The suffix is added, not swapped in: game.n64 gives game.n64.txt, which stays apart from the
// report of game.z64.
QString dump_report_path(const QString &imagePath)
{
    return imagePath + QStringLiteral(".txt");
}

bool dump_report_write(const QString &imagePath, const DumpReport &report, QString *error)
{
    // Encoded first so that the count written can be compared in bytes, not characters. Until
    // commit succeeds an earlier report keeps its place.
    const QByteArray bytes = dump_report_text(report).toUtf8();
    QSaveFile file(dump_report_path(imagePath));
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    *error = file.errorString();
    return false;
}
