#include "user_data_folder.h"

#include <QDir>
#include <QStandardPaths>

QString user_data_folder()
{
#ifdef Q_OS_WIN
    // The roaming data folder, where the user's other programs keep theirs.
    const QString appData = qEnvironmentVariable("APPDATA");
    const QString base = appData.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                           : QDir::fromNativeSeparators(appData);
#else
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); // $XDG_DATA_HOME
#endif
    return base + QStringLiteral("/n64dumper");
}
