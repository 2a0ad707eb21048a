// Saves a picture of the client window.
//
//   n64-screenshot OUT.png            builds the window in this process and grabs
//                                     it (Qt's offscreen platform when no other
//                                     is chosen, so no display is needed)
//   n64-screenshot --screen OUT.png   grabs the display (e.g. an Xvfb running the
//                                     client) and trims the empty background

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QStyleFactory>

#include <cstdio>
#include <cstring>

#include "app/TabDialog.h"

namespace {

// The smallest rectangle holding every pixel that differs from the corner's.
QImage trimBackground(const QImage &shot)
{
    const QRgb background = shot.pixel(0, 0);
    int left = shot.width(), top = shot.height(), right = -1, bottom = -1;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.pixel(x, y) == background)
                continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    if (right < 0)
        return shot;
    return shot.copy(left, top, right - left + 1, bottom - top + 1);
}

} // namespace

int main(int argc, char *argv[])
{
    const bool screen = argc == 3 && std::strcmp(argv[1], "--screen") == 0;
    if (!(argc == 2 || screen)) {
        std::fprintf(stderr, "usage: n64-screenshot [--screen] OUT.png\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[argc - 1]);
    if (!screen && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QImage shot;
    if (screen) {
        shot = trimBackground(QGuiApplication::primaryScreen()->grabWindow(0).toImage());
    } else {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("fusion")));
        TabDialog window;
        window.setWindowFlags(Qt::Window);
        window.show();
        QApplication::processEvents();
        shot = window.grab().toImage();
    }
    if (shot.isNull() || !shot.save(out, "PNG")) {
        std::fprintf(stderr, "Could not write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("%s\n", qPrintable(out));
    return 0;
}
