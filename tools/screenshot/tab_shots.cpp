// Pictures of each tab at work against a mounted device emulator, for the
// README: Info's answer, a dump in progress, a firmware update in progress and
// the About tab. Run it on a real (or virtual) display; tools/screenshots.sh
// mounts the emulator and starts an Xvfb for it.
//
//   n64-tab-shots --device DIR OUT_DIR

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <functional>

#include "app/TabDialog.h"
#include "device/device.h"
#include "ui/Console.h"
#include "ui/FirmwareUpdateTab.h"
#include "ui/MainTab.h"

namespace {

// Runs the event loop until done() holds; false after timeoutMs.
bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

bool shoot(QWidget *window, const QString &path)
{
    QApplication::processEvents();
    const bool saved = window->grab().save(path, "PNG");
    std::printf("%s%s\n", qPrintable(path), saved ? "" : " (could not be written)");
    return saved;
}

// More than `share` of the bar's range is done, and the run goes on.
bool partDone(const QProgressBar *bar, double share)
{
    return bar->maximum() > 1 && bar->value() > bar->maximum() * share && bar->value() < bar->maximum();
}

template <typename T> T *child(QWidget *parent, const char *name = nullptr)
{
    T *found = name ? parent->findChild<T *>(QLatin1String(name)) : parent->findChild<T *>();
    if (!found)
        std::fprintf(stderr, "n64-tab-shots: the window has no %s\n", name ? name : "such widget");
    return found;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4 || std::strcmp(argv[1], "--device") != 0) {
        std::fprintf(stderr, "usage: n64-tab-shots --device DIR OUT_DIR\n");
        return 2;
    }
    // Only the emulator at DIR counts, whatever else is mounted here.
    find_device_restrict(argv[2]);

    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("fusion")));
    const QDir out(QString::fromLocal8Bit(argv[3]));
    QTemporaryDir files; // the dump goes here, not into the pictures' folder
    if (!out.exists() || !files.isValid()) {
        std::fprintf(stderr, "n64-tab-shots: no folder %s\n", argv[3]);
        return 2;
    }

    TabDialog window;
    window.setWindowFlags(Qt::Window);
    window.resize(760, 560);
    window.show();
    QTabWidget *tabs = child<QTabWidget>(&window);
    MainTab *mainTab = child<MainTab>(&window);
    FirmwareUpdateTab *updateTab = child<FirmwareUpdateTab>(&window);
    if (!tabs || !mainTab || !updateTab)
        return 1;
    QProgressBar *dumpBar = child<QProgressBar>(mainTab);
    QProgressBar *updateBar = child<QProgressBar>(updateTab);
    QPushButton *info = child<QPushButton>(mainTab, "infoButton");
    QPushButton *dump = child<QPushButton>(mainTab, "dumpButton");
    QPushButton *update = child<QPushButton>(updateTab, "updateButton");
    Console *updateConsole = child<Console>(updateTab);
    if (!dumpBar || !updateBar || !info || !dump || !update || !updateConsole)
        return 1;
    const QString dumpPath = files.filePath(QStringLiteral("cartridge.z64"));
    const MainTab::FileAsk toDump = [&](QWidget *, const QString &, const QString &, const QString &, QString *) {
        return dumpPath;
    };
    mainTab->setFileDialogs({toDump, toDump, [](QWidget *, const QString &) { return true; }});
    bool ok = waitFor([&] { return window.isVisible(); }, 5000);

    // Info names the cartridge and sets ROM size and save type.
    info->click();
    ok = ok && shoot(&window, out.filePath(QStringLiteral("tab-n64-info.png")));

    // A dump, photographed once about half of it has arrived and the bar
    // tells the rate and the time left.
    dump->click();
    ok = ok && waitFor([&] { return partDone(dumpBar, 0.45) && dumpBar->text().endsWith(QStringLiteral(" left")); },
                       60000);
    ok = ok && shoot(&window, out.filePath(QStringLiteral("tab-n64-dump.png")));
    ok = ok && waitFor([&] { return info->isEnabled(); }, 120000);

    // The firmware update, photographed while it writes the banks.
    tabs->setCurrentWidget(updateTab);
    update->click();
    ok = ok && waitFor([&] { return updateConsole->toPlainText().contains(QStringLiteral("bank: 9")); }, 60000);
    ok = ok && shoot(&window, out.filePath(QStringLiteral("tab-update.png")));
    ok = ok && waitFor([&] { return update->isEnabled(); }, 60000);

    tabs->setCurrentIndex(tabs->count() - 1);
    ok = ok && shoot(&window, out.filePath(QStringLiteral("tab-about.png")));

    find_device_restrict(nullptr);
    if (!ok)
        std::fprintf(stderr, "n64-tab-shots: a step did not finish in time; the pictures may be missing\n");
    return ok ? 0 : 1;
}
