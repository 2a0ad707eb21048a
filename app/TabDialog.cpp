#include "app/TabDialog.h"

#include <QMessageBox>
#include <QMutex>
#include <QMutexLocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "firmware/update_thread.h"
#include "ops/famicom_thread.h"
#include "ui/FirmwareUpdateTab.h"
#include "ui/MainTab.h"
#include "ui/TabAbout.h"

TabDialog::TabDialog(QWidget *parent)
    : QDialog(parent)
{
    // __DATE__ spells the build date as "Sep 19 2018" (day padded with a blank).
    setWindowTitle(tr("N64 Driver 3.0 build - ") + QStringLiteral(__DATE__));

    tabWidget = new QTabWidget;
    MainTab *mainTab = new MainTab;
    FirmwareUpdateTab *updateTab = new FirmwareUpdateTab;
    tabWidget->addTab(mainTab, tr("N64"));
    tabWidget->addTab(updateTab, tr("Update"));
    tabWidget->addTab(new TabAbout, tr("About"));

    // The device serves one operation at a time: while one tab's worker runs,
    // the other tab's actions wait.
    FamicomThread *cartridgeWorker = mainTab->famicomThread();
    connect(cartridgeWorker, &QThread::started, updateTab, [updateTab] { updateTab->setCartridgeBusy(true); });
    connect(cartridgeWorker, &QThread::finished, updateTab, [updateTab] { updateTab->setCartridgeBusy(false); });
    UpdateThread *updateWorker = updateTab->updateThread();
    connect(updateWorker, &QThread::started, mainTab, [mainTab] { mainTab->setFirmwareBusy(true); });
    connect(updateWorker, &QThread::finished, mainTab, [mainTab] { mainTab->setFirmwareBusy(false); });

    QVBoxLayout *mainLayout = new QVBoxLayout;
    mainLayout->addWidget(tabWidget);
    setLayout(mainLayout);
}

void TabDialog::reject()
{
    FirmwareUpdateTab *updateTab = findChild<FirmwareUpdateTab *>();
    if (updateTab && !updateTab->closeRequested())
        return;
    MainTab *mainTab = findChild<MainTab *>();
    FamicomThread *cartridge = mainTab ? mainTab->famicomThread() : nullptr;
    if (cartridge && cartridge->isRunning() && !stopCartridgeOperation(cartridge))
        return;
    QDialog::reject();
}

// A dump or save transfer is asked about, then stopped at its next safe
// point, as with Cancel, instead of ending with the process in the middle of
// a device transfer. A save write that stopped part-way names its backup in
// its last lines; they would close with the console, so they are shown.
bool TabDialog::stopCartridgeOperation(FamicomThread *cartridge)
{
    if (!confirmStop())
        return false;
    QMutex linesMutex;
    QStringList lines;
    const QMetaObject::Connection collect = connect(cartridge, &FamicomThread::log, cartridge, [&](const QString &line) {
        QMutexLocker locker(&linesMutex);
        lines << line;
    }, Qt::DirectConnection);
    cartridge->canceled();
    cartridge->wait();
    disconnect(collect);
    // The worker's line that names the backup and the command to write it back.
    const QString partly = QStringLiteral("The cartridge's save may now be partly written.");
    for (const QString &line : lines)
        if (line.startsWith(partly))
            stopReport(line);
    return true;
}

bool TabDialog::confirmStop()
{
    return QMessageBox::question(this, windowTitle(), tr("An operation is running. Stop it and close?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

void TabDialog::stopReport(const QString &text)
{
    QMessageBox::warning(this, windowTitle(), text);
}
