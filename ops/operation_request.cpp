/*
 * Prepares a request before the worker starts. The script path is looked up first, the refusals
 * test that script and the save size against the save type, and request_fill() then hands the
 * accepted values to the worker. Refusals come back as text, empty meaning go on, so the caller
 * decides how to show them.
 */
#include "ops/operation_request.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "ops/native_path.h"
#include "ops/script_host.h"

namespace {

// Free functions have no tr() of their own; this one keeps the calls below in the tab's
// translation context.
QString tr(const char *text)
{
    return QCoreApplication::translate("MainTab", text);
}

} // namespace

QString request_script_path()
{
    return request_script_find(QCoreApplication::applicationDirPath(), QStringLiteral(N64_DATA_DIR_FROM_BIN));
}

QString request_script_find(const QString &appDir, const QString &dataFromBin)
{
    // For example, with appDir /opt/app/bin and dataFromBin ../share/app, the second candidate is
    // cleaned to /opt/app/share/app/mapper/n64.nut.
    const QString script = tr("/mapper/") + tr("n64.nut");
    const QString beside = appDir + script;
    if (QFileInfo(beside).isFile())
        return beside;
    // An installed client keeps the script in share/; relative to the
    // executable, so an unpacked or moved install finds its own copy.
    const QString installed = QDir::cleanPath(appDir + QLatin1Char('/') + dataFromBin + script);
    return QFileInfo(installed).isFile() ? installed : beside;
}

QStringList request_refusal(OperationKind mode, qint32 eepType, const QString &scriptPath)
{
    if (!QFileInfo(scriptPath).isFile())
        return {tr("Not exists script file :"), scriptPath, QStringLiteral("<hr><br>")};
    // Only FlashRAM saves need entries an older script may lack, so other requests pass without
    // the script being loaded.
    if (eepType != EEP_FLASHRAM || (mode != OP_READ_SAVE && mode != OP_WRITE_SAVE))
        return {};
    // A script written before FlashRAM has neither entry; a write also reads
    // (the backup, the verification). A script that does not load is left
    // to the operation, which reports why.
    QStringList wanted{QLatin1String(SCRIPT_FLASHRAM_READ)};
    if (mode == OP_WRITE_SAVE)
        wanted << QLatin1String(SCRIPT_FLASHRAM_WRITE);
    QStringList missing;
    const std::string file = native_path_bytes(scriptPath).toStdString();
    for (const QString &entry : wanted) {
        const ScriptFunction found = script_function_check(file, entry.toLatin1().constData());
        // Gives up the whole check, including an entry already noted as missing.
        if (found == ScriptFunction::NotLoaded)
            return {};
        if (found == ScriptFunction::Missing)
            missing << entry;
    }
    if (missing.isEmpty())
        return {};
    return {tr("The mapper script %1 does not support FlashRAM saves: it defines no %2.")
                .arg(scriptPath, missing.join(tr(" or ")))};
}

namespace {

// The settings' RAM size texts whose size fits, "8 K, 16 K and 32 K".
template <typename Fits>
QString ram_sizes_text(Fits fits)
{
    // Texts keep the order of ramSizeItems. At least one item must fit, because takeLast() needs a
    // non-empty list; a single match is returned without a comma or "and".
    QStringList texts;
    for (const SettingItem &item : ramSizeItems)
        if (fits(item.value))
            texts << QString::fromLatin1(item.text);
    const QString last = texts.takeLast();
    return texts.isEmpty() ? last : texts.join(QStringLiteral(", ")) + tr(" and ") + last;
}

} // namespace

QString request_save_size_refusal(qint32 eepType, qint32 ramSize)
{
    if (eepType == EEP_FLASHRAM) {
        if (ramSize == FLASHRAM_SIZE)
            return QString();
        return tr("A FlashRAM save is %1 bytes; the RAM size that fits FLASH RAM is %2.")
            .arg(FLASHRAM_SIZE)
            .arg(ram_sizes_text([](int size) { return size == FLASHRAM_SIZE; }));
    }
    if (eepType == EEP_EEPROM && ramSize != 512 && ramSize != 2048)
        return tr("An EEPROM save is 512 or 2048 bytes; the RAM sizes that fit EEP are %1.")
            .arg(ram_sizes_text([](int size) { return size == 512 || size == 2048; }));
    // Every type other than EEPROM and FlashRAM is treated as SRAM here. 2048 is refused and 32768
    // passes; zero and negative sizes are refused as well.
    if (eepType != EEP_EEPROM && ramSize <= 2048)
        return tr("An SRAM save is larger than 2048 bytes; the RAM sizes that fit SRAM are %1.")
            .arg(ram_sizes_text([](int size) { return size > 2048; }));
    return QString();
}

QString request_path_for_filter(const QString &path, const QString &selectedFilter)
{
    // Only the last path component is searched for a dot, so a folder named "saves.old" does not
    // count as an extension.
    if (path.isEmpty() || QFileInfo(path).fileName().contains(QLatin1Char('.')))
        return path;
    // The first "*.ext" between the filter's parentheses.
    static const QRegularExpression firstPattern(QStringLiteral("\\(\\s*\\*(\\.[^\\s*?()\\[\\]]+)[\\s)]"));
    // From "Saves (*.sra *.srm)" this captures ".sra", dot included, so it can be appended
    // directly. "(*)" has no dot after the star and does not match.
    const QRegularExpressionMatch match = firstPattern.match(selectedFilter);
    return match.hasMatch() ? path + match.captured(1) : path;
}

// Plain writes without a lock, so no run may be under way. Each call sets mode afresh, which
// matters because a save run leaves its narrowed mode behind.
void request_fill(FamicomThread *worker, const OperationRequest &request, const QString &scriptPath)
{
    worker->scriptPath = scriptPath;
    worker->filePath = request.filePath;
    worker->mode = request.mode;
    worker->eepType = request.eepType;
    worker->romSize = request.romSize;
    worker->ramSize = request.ramSize;
    worker->verify = request.verify;
    worker->report = request.report;
    worker->saveFormat = request.saveFormat;
}

QString request_line(OperationKind mode, const QString &filePath)
{
    // A request holds one of three modes, so the default branch stands for OP_WRITE_SAVE. Pass the
    // request's mode, not the worker's: a narrowed EEPROM read would also land in the default and
    // be announced as a write.
    switch (mode) {
    case OP_DUMP_ROM:
        return tr("Reading data from ROM to file:") + QLatin1Char('\n') + filePath;
    case OP_READ_SAVE:
        return tr("Reading data from save to file:") + QLatin1Char('\n') + filePath;
    default:
        return tr("Writing save to cartridge from file:") + QLatin1Char('\n') + filePath;
    }
}
