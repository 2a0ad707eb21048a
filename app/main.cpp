#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

#include "app/TabDialog.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv); // acts on Qt's own options only
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("fusion")));
    QCoreApplication::setOrganizationName(QStringLiteral("Dummy Project"));
    QCoreApplication::setApplicationName(QStringLiteral("Dummy name"));
#ifndef Q_OS_WIN
    // On Windows the executable's icon resource serves every window.
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/n64dumper-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
#endif

    TabDialog window;
    window.setWindowFlags(Qt::Window); // an application window, not a dialog
    window.show();
    return app.exec();
}
