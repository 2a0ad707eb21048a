/*
 * Moves saves between disk files and the cartridge's order, leaving the layouts to
 * save_format_load and save_format_store. Loading reads the whole file, then converts it; storing
 * builds the complete new contents in memory before output_file_store gets them. The store check
 * runs that same build and drops the result, so it meets the same format refusals as a real store.
 */
#include "ops/save_file.h"

#include <QFile>

#include <filesystem>

#include "ops/output_check.h"
#include "ops/output_file.h"

namespace {

bool file_read_all(const QString &path, std::vector<uint8_t> *data, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Could not open %1: %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    // readAll() has no failure return: after an error it just gives the bytes it got so far, so
    // error() is what tells a broken read from a short or empty file.
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("Could not read %1: %2").arg(path, file.errorString());
        return false;
    }
    data->assign(bytes.begin(), bytes.end());
    return true;
}

} // namespace

bool save_file_load(const QString &path, SaveFormat format, int eepType, size_t saveSize,
                    std::vector<uint8_t> *save, QString *error)
{
    std::vector<uint8_t> file;
    if (!file_read_all(path, &file, error))
        return false;
    std::string why;
    *save = save_format_load(format, eepType, saveSize, file, &why);
    if (!why.empty()) {
        *error = QStringLiteral("%1: %2").arg(path, QString::fromStdString(why));
        return false;
    }
    return true;
}

namespace {

// What path is to hold for save: a .srm's other parts come from the file there.
bool contents_make(const QString &path, SaveFormat format, int eepType, const std::vector<uint8_t> &save,
                   std::vector<uint8_t> *contents, QString *error)
{
    std::vector<uint8_t> existing;
    // Only a .srm needs the file already there, for its other areas. One that exists but cannot be
    // read fails here, since passing it on as empty would start those areas afresh.
    if (format == SaveFormat::Srm && QFile::exists(path) && !file_read_all(path, &existing, error))
        return false;
    std::string why;
    *contents = save_format_store(format, eepType, save, existing, &why);
    if (!why.empty()) {
        *error = QStringLiteral("%1: %2").arg(path, QString::fromStdString(why));
        return false;
    }
    return true;
}

} // namespace

bool save_file_store_check(const QString &path, SaveFormat format, int eepType, size_t saveSize, QString *error)
{
    std::vector<uint8_t> contents;
    // Zero bytes serve as the save here, as the format's refusals turn on sizes and save type, not
    // on the save's content.
    return contents_make(path, format, eepType, std::vector<uint8_t>(saveSize), &contents, error);
}

bool save_file_store(const QString &path, SaveFormat format, int eepType,
                     const std::vector<uint8_t> &save, QString *error)
{
    std::vector<uint8_t> contents;
    if (!contents_make(path, format, eepType, save, &contents, error))
        return false;
    QString failure;
    if (!output_file_store(path, contents.data(), qint64(contents.size()), &failure)) {
        *error = QStringLiteral("Could not write %1: %2").arg(path, failure);
        return false;
    }
    return true;
}

QString save_file_convert_check(const QString &in, SaveFormat from, const QString &out, SaveFormat to)
{
    const QString refusal = output_check(out, 0);
    if (!refusal.isEmpty())
        return refusal;
    std::error_code ec; // false when either is missing
    // Comparing the files rather than the strings also catches two spellings of one path, such as
    // ./x.srm and x.srm; with ec, a missing file gives false instead of an exception.
    if (from != to && std::filesystem::equivalent(std::filesystem::path(in.toStdU16String()),
                                                  std::filesystem::path(out.toStdU16String()), ec))
        return QStringLiteral("%1 is the input file; a save converted from %2 to %3 goes to another file.")
            .arg(out, QLatin1String(save_format_name(from)), QLatin1String(save_format_name(to)));
    return QString();
}
