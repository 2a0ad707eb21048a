#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>

#include "cli/cli.h"
#include "device/device.h"
#include "device/device_text.h"
#include "ops/native_path.h"

namespace {

// A label as the device gave it, control characters shown as \xNN so that
// none reaches the terminal.
QString label_text(const char *field)
{
    return QString::fromStdString(device_text(field, LABEL_SIZE));
}


} // namespace

// Lists every dumper drive found (with --device, only that one): path, label
// and firmware, one a line, or a JSON array. 1 when none was found.
int cli_scan(const CliArgs &args)
{
    if (!args.device.isEmpty())
        find_device_restrict(native_path_bytes(args.device).constData());
    QJsonArray drives;
    for (const std::string &root : find_device_roots("c:")) {
        // Each drive found again on its own, for its labels.
        find_device_restrict(root.c_str());
        if (!find_device("c:"))
            continue; // gone since the scan
        drives.append(QJsonObject{
            {QStringLiteral("path"), QString::fromLocal8Bit(device_drive_state.root_path)},
            {QStringLiteral("label"), label_text(device_drive_state.volume_label)},
            {QStringLiteral("firmware"), label_text(device_drive_state.firmware_label)},
        });
    }
    find_device_restrict(nullptr);
    if (args.has("--json")) {
        cli_out(QString::fromUtf8(QJsonDocument(drives).toJson(QJsonDocument::Compact)));
    } else {
        for (const QJsonValue &drive : drives)
            cli_out(QStringLiteral("%1\t%2\t%3")
                        .arg(drive[QStringLiteral("path")].toString(), drive[QStringLiteral("label")].toString(),
                             drive[QStringLiteral("firmware")].toString()));
    }
    if (drives.isEmpty()) {
        cli_err(QStringLiteral("Can not found device."));
        return CLI_FAILED;
    }
    return CLI_OK;
}
