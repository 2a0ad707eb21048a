/*
 * Fills one template with the compiled-in version strings, the Qt version found at run time and
 * the built-in firmware's name, plus a note when that package is not for hardware.
 */
#include "firmware/version_text.h"

#include <QtGlobal>

#include "firmware/update_thread.h"

QString version_text(const QString &program)
{
    const FirmwarePackage &firmware = firmware_package_builtin();
    return QStringLiteral("%1 %2\nQt %3 (built with %4)\nFirmware release %5%6\n")
        .arg(program, QStringLiteral(N64_VERSION), QString::fromLatin1(qVersion()), QStringLiteral(QT_VERSION_STR),
             QString::fromStdString(firmware.name),
             firmware.for_hardware() ? QString() : QStringLiteral(" (a test release for the emulated device)"));
}
