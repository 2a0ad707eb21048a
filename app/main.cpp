#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

#include <cstdio>
#include <cstring>

#include "app/TabDialog.h"
#include "firmware/version_text.h"

namespace {

// --help and --version are answered before the toolkit starts, so they work
// without a display. Every other argument is Qt's.
bool answered_without_window(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        if (!std::strcmp(arg, "-h") || !std::strcmp(arg, "--help")) {
            std::fputs("Usage: n64dumper [OPTIONS]\n\n"
                       "The desktop client for the USB dumper of N64 game cartridges.\n\n"
                       "Options:\n"
                       "  -h, --help              show this help\n"
                       "  -V, --version           show the version, the Qt version and the firmware release carried\n\n"
                       "The options of the Qt toolkit (-platform NAME, -style NAME, ...) are taken as well.\n",
                       stdout);
            return true;
        }
        if (!std::strcmp(arg, "-V") || !std::strcmp(arg, "--version")) {
            std::fputs(version_text(QStringLiteral("n64dumper")).toLocal8Bit().constData(), stdout);
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    if (answered_without_window(argc, argv))
        return 0;
    QApplication app(argc, argv); // acts on Qt's own options only
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("fusion")));
    QCoreApplication::setOrganizationName(QStringLiteral("Dummy Project"));
    QCoreApplication::setApplicationName(QStringLiteral("Dummy name"));
    // Matches the window to its desktop entry (n64dumper.desktop) for the
    // window system's icon and name.
    QGuiApplication::setDesktopFileName(QStringLiteral("n64dumper"));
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
