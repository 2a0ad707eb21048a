#include "app/TabDialog.h"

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
    // A dump or save transfer stops at its next safe point, as with Cancel,
    // instead of ending with the process in the middle of a device transfer.
    MainTab *mainTab = findChild<MainTab *>();
    FamicomThread *cartridge = mainTab ? mainTab->famicomThread() : nullptr;
    if (cartridge && cartridge->isRunning()) {
        cartridge->canceled();
        cartridge->wait();
    }
    QDialog::reject();
}
