#include "app/TabDialog.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/MainTab.h"
#include "ui/TabAbout.h"

TabDialog::TabDialog(QWidget *parent)
    : QDialog(parent)
{
    // __DATE__ spells the build date as "Sep 19 2018" (day padded with a blank).
    setWindowTitle(tr("N64 Driver 3.0 build - ") + QStringLiteral(__DATE__));

    tabWidget = new QTabWidget;
    tabWidget->addTab(new MainTab, tr("N64"));
    tabWidget->addTab(new TabAbout, tr("About"));

    QVBoxLayout *mainLayout = new QVBoxLayout;
    mainLayout->addWidget(tabWidget);
    setLayout(mainLayout);
}
