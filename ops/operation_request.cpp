#include "ops/operation_request.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("MainTab", text);
}

} // namespace

QString request_script_path()
{
    return QCoreApplication::applicationDirPath() + tr("/mapper/") + tr("n64.nut");
}

QStringList request_refusal(OperationKind mode, qint32 eepType, const QString &scriptPath)
{
    if (!QFileInfo(scriptPath).isFile())
        return {tr("Not exists script file :"), scriptPath, QStringLiteral("<hr><br>")};
    if (eepType == EEP_FLASHRAM && mode == OP_READ_SAVE)
        return {tr("Not enabled (FRAM Read) in this client")};
    if (eepType == EEP_FLASHRAM && mode == OP_WRITE_SAVE)
        return {tr("Not enabled (FRAM Write) in this client")};
    return {};
}

void request_fill(FamicomThread *worker, const OperationRequest &request, const QString &scriptPath)
{
    worker->scriptPath = scriptPath;
    worker->filePath = request.filePath;
    worker->mode = request.mode;
    worker->eepType = request.eepType;
    worker->romSize = request.romSize;
    worker->ramSize = request.ramSize;
    worker->verify = request.verify;
    worker->saveFormat = request.saveFormat;
}

QString request_line(OperationKind mode, const QString &filePath)
{
    switch (mode) {
    case OP_DUMP_ROM:
        return tr("Reading data from ROM to file:") + QLatin1Char('\n') + filePath;
    case OP_READ_SAVE:
        return tr("Reading data from save to file:") + QLatin1Char('\n') + filePath;
    default:
        return tr("Writing save to cartridge from file:") + QLatin1Char('\n') + filePath;
    }
}
