#include "ui/MainTab.h"

#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "cartinfo/dump_name.h"
#include "cartinfo/info.h"
#include "device/device_lock.h"
#include "ops/famicom_thread.h"
#include "ops/operation_request.h"
#include "ui/Console.h"
#include "ui/Settings.h"

MainTab::MainTab(QWidget *parent)
    : QWidget(parent)
{
    settings = new Settings(this);
    console = new Console(this);
    progressBar = new QProgressBar(this);

    cancelButton = new QPushButton(tr("Cancel"), this);
    infoButton = new QPushButton(tr("Info"), this);
    dumpButton = new QPushButton(tr("Dump"), this);
    flashButton = new QPushButton(tr("FLASH"), this);
    readRamButton = new QPushButton(tr("Read RAM"), this);
    writeRamButton = new QPushButton(tr("Write RAM"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    infoButton->setObjectName(QStringLiteral("infoButton"));
    dumpButton->setObjectName(QStringLiteral("dumpButton"));
    flashButton->setObjectName(QStringLiteral("flashButton"));
    readRamButton->setObjectName(QStringLiteral("readRamButton"));
    writeRamButton->setObjectName(QStringLiteral("writeRamButton"));

    setActionToolTips(false);

    buttonColumn = new QVBoxLayout;
    topRow = new QHBoxLayout;
    consoleRow = new QVBoxLayout;
    bottomRow = new QHBoxLayout;
    mainLayout = new QVBoxLayout;

    buttonColumn->addWidget(infoButton);
    buttonColumn->addWidget(dumpButton);
    buttonColumn->addWidget(flashButton);
    buttonColumn->addWidget(readRamButton);
    buttonColumn->addWidget(writeRamButton);
    topRow->addWidget(settings);
    topRow->addLayout(buttonColumn);
    consoleRow->addWidget(console);
    bottomRow->addWidget(progressBar);
    bottomRow->addWidget(cancelButton);
    mainLayout->addLayout(topRow);
    mainLayout->addLayout(consoleRow);
    mainLayout->addLayout(bottomRow);
    setLayout(mainLayout);

    connect(infoButton, &QPushButton::clicked, this, &MainTab::push_info);
    connect(dumpButton, &QPushButton::clicked, this, &MainTab::push_read_rom);
    connect(readRamButton, &QPushButton::clicked, this, &MainTab::push_read_ram);
    connect(flashButton, &QPushButton::clicked, this, &MainTab::push_write_flash);
    connect(writeRamButton, &QPushButton::clicked, this, &MainTab::push_write_ram);
    // Enter presses the focused button, also where the tab has no dialog
    // around it to make its buttons default ones.
    for (QPushButton *b : {infoButton, dumpButton, flashButton, readRamButton, writeRamButton, cancelButton})
        b->setAutoDefault(true);
    setTabOrderByLayout();

    fileDialogs.save = [](QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                          QString *selectedFilter) {
        return QFileDialog::getSaveFileName(parent, caption, dir, filter, selectedFilter);
    };
    fileDialogs.open = [](QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                          QString *selectedFilter) {
        return QFileDialog::getOpenFileName(parent, caption, dir, filter, selectedFilter);
    };
    fileDialogs.replace = [](QWidget *parent, const QString &path) {
        return QMessageBox::question(parent, tr("Confirm Save As"),
                                     tr("%1 already exists.\nDo you want to replace it?")
                                         .arg(QFileInfo(path).fileName()),
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               == QMessageBox::Yes;
    };

    // Created in the GUI thread, so signals emitted by run() arrive queued.
    worker = new FamicomThread;
    connect(worker, &FamicomThread::set_progress, this, &MainTab::setProgress);
    connect(worker, &FamicomThread::error, this, &MainTab::print_error);
    connect(worker, &FamicomThread::log, this, &MainTab::info);
    connect(cancelButton, &QPushButton::clicked, this, &MainTab::push_cancel);

    progressBar->setMinimum(0);
    progressBar->setMaximum(1);
    progressBar->setValue(0);
    setEnabledButtons(true);

    console->appendLine(tr("Kestu Driver Series for N64 3.0 started."));
    console->appendLine(tr("Not all functions support all dumper device.\r\n"));
    console->appendLine(tr("\r\n"));
}

namespace {

// Info's report goes to this tab's console and settings panel.
class TabInfoReport : public InfoReport
{
public:
    TabInfoReport(MainTab *tab, Console *console, Settings *settings, QString *dumpName)
        : tab(tab), console(console), settings(settings), dumpName(dumpName)
    {
    }
    void line(const QString &text) override { tab->info(text); }
    void rule() override { console->appendLine(QStringLiteral("<hr><br>")); }
    void presetEEPType(int type) override { settings->setEEPType(type); }
    void presetRamSize(int size) override { settings->setRamSize(size); }
    void presetRomSize(int size) override { settings->setRomSize(size); }
    void headerRead(const uint8_t *header, size_t size) override { *dumpName = dump_name_propose(header, size); }

private:
    MainTab *tab;
    Console *console;
    Settings *settings;
    QString *dumpName;
};

} // namespace

// Shows the device and the inserted cartridge, and presets the settings for
// a cartridge it knows or can measure. Runs on this thread, as it is short.
void MainTab::push_info()
{
    proposedDumpName.clear(); // the cartridge may have been changed
    TabInfoReport report(this, console, settings, &proposedDumpName);
    info_run(report);
}

void MainTab::push_read_rom()
{
    request_start(OP_DUMP_ROM);
}

void MainTab::push_read_ram()
{
    request_start(OP_READ_SAVE);
}

void MainTab::push_write_flash()
{
    console->appendLine(tr("Not enabled in this client"));
}

void MainTab::push_write_ram()
{
    request_start(OP_WRITE_SAVE);
}

// The save files of the PC emulators, offered after the raw format; the
// chosen file's extension decides how the save is stored or read.
QString MainTab::emulatorSaveFilters() const
{
    return QStringLiteral(";;") + tr("EEPROM for emulators (*.eep)") + QStringLiteral(";;") +
           tr("SRAM for emulators (*.sra)") + QStringLiteral(";;") + tr("FlashRAM for emulators (*.fla)") +
           QStringLiteral(";;") + tr("libretro N64 core save (*.srm)") + QStringLiteral(";;") +
           tr("All files (*)");
}

void MainTab::setFileDialogs(const FileDialogs &dialogs)
{
    fileDialogs = dialogs;
}

// The save dialog's answer, with the chosen filter's extension when the user
// typed none. The dialog only asked about replacing the name as typed, so an
// existing file under the completed name is asked about here; declining
// opens the dialog again, as the dialog itself does.
QString MainTab::askSavePath(const QString &caption, const QString &start, const QString &filters)
{
    for (;;) {
        QString selectedFilter;
        const QString typed = fileDialogs.save(this, caption, start, filters, &selectedFilter);
        const QString path = request_path_for_filter(typed, selectedFilter);
        if (path == typed || !QFileInfo::exists(path) || fileDialogs.replace(this, path))
            return path;
    }
}

// The file of a request, empty when the dialog was cancelled. Each dialog
// starts in the folder of the file chosen last; a dump proposes the name
// Info gave the cartridge.
QString MainTab::askPath(OperationKind mode)
{
    QString path;
    if (mode == OP_DUMP_ROM) {
        const QString start =
            proposedDumpName.isEmpty() ? lastFolder : QDir(lastFolder).filePath(proposedDumpName);
        path = askSavePath(tr("Read ROM to..."), start, tr("N64 Rom (*.n64)"));
    } else if (mode == OP_READ_SAVE) {
        path = askSavePath(tr("Read save to..."), lastFolder, tr("N64 save (*.sav)") + emulatorSaveFilters());
    } else {
        path = fileDialogs.open(this, tr("Get Save File."), lastFolder, tr("N64 Save (*.sav)") + emulatorSaveFilters(),
                                nullptr);
    }
    if (!path.isEmpty())
        lastFolder = QFileInfo(path).absolutePath();
    return path;
}

// The three transfers differ only in their dialog; the checks, the copy of
// the settings and the start are the same core steps the command line takes.
void MainTab::request_start(OperationKind mode)
{
    const QString scriptPath = request_script_path();
    const QStringList refusal = request_refusal(mode, settings->getEEPType(), scriptPath);
    if (!refusal.isEmpty()) {
        for (const QString &line : refusal)
            console->appendLine(line);
        return;
    }
    // A run that has already reported its result may still be returning;
    // wait for it rather than lose this request.
    worker->wait();
    if (device_lock_busy()) {
        console->appendLine(tr("The device is busy with another operation."));
        return;
    }

    const QString filePath = askPath(mode);
    if (filePath.isEmpty())
        return;

    OperationRequest request;
    request.mode = mode;
    request.filePath = filePath;
    request.eepType = settings->getEEPType();
    request.romSize = settings->getRomSize();
    request.ramSize = settings->getRamSize();
    request.verify = settings->getCheckType();
    request.report = mode == OP_DUMP_ROM && settings->getReport();
    if (mode != OP_DUMP_ROM)
        request.saveFormat = save_format_from_path(filePath.toStdString());
    request_fill(worker, request, scriptPath);
    setEnabledButtons(false);
    rate.restart();
    worker->start(QThread::NormalPriority);
    console->appendLine(request_line(mode, filePath));
}

void MainTab::info(QString text)
{
    console->appendLine(text);
}

// The bar's text adds the rate and the time left once they are known:
// "37% · 2.1 MiB/s · 0:09 left".
void MainTab::setProgress(int ile, int max)
{
    progressBar->setMinimum(0);
    progressBar->setMaximum(max);
    progressBar->setValue(ile);
    rate.step(ile, max);
    const QString pace = rate.text();
    progressBar->setFormat(pace.isEmpty() ? QStringLiteral("%p%") : QStringLiteral("%p% \u00b7 ") + pace);
}

void MainTab::push_cancel()
{
    console->appendLine(tr("Cancelling\u2026"));
    cancelButton->setEnabled(false); // heard once; the result re-enables the actions
    worker->canceled();
}

void MainTab::setEnabledButtons(bool stan)
{
    infoButton->setEnabled(stan);
    dumpButton->setEnabled(stan);
    readRamButton->setEnabled(stan);
    flashButton->setEnabled(stan);
    writeRamButton->setEnabled(stan);
    cancelButton->setEnabled(!stan);
}

void MainTab::print_error(int err)
{
    if (err == 0)
        console->appendLine(tr(">Operation failure."));
    else if (err == 1)
        console->appendLine(tr(">Success!"));
    console->appendLine(QStringLiteral("<hr><br>"));
    progressBar->setMinimum(0);
    progressBar->setMaximum(1);
    progressBar->setValue(0);
    progressBar->setFormat(QStringLiteral("%p%"));
    rate.restart();
    setEnabledButtons(true);
}

void MainTab::setFirmwareBusy(bool busy)
{
    if (worker->isRunning())
        return; // the tab's own run decides; print_error re-enables
    setEnabledButtons(!busy);
    cancelButton->setEnabled(false);
    setActionToolTips(busy);
}

// The buttons' own tooltips; while the firmware update holds the device, the
// reason they are disabled.
void MainTab::setActionToolTips(bool firmwareBusy)
{
    const QString busy = tr("A firmware update is running.");
    infoButton->setToolTip(firmwareBusy ? busy : tr("Show cartridge information!"));
    dumpButton->setToolTip(firmwareBusy ? busy : tr("Dump ROM from cartridge!"));
    readRamButton->setToolTip(firmwareBusy ? busy : tr("Read SRAM from cartridge!"));
    flashButton->setToolTip(firmwareBusy ? busy : tr("Flash ROM to a writeable cartridge!"));
    writeRamButton->setToolTip(firmwareBusy ? busy : tr("Write SRAM to cartridge!"));
}

// Tab walks the tab as it is laid out: the settings, the button column top
// to bottom, the console, Cancel.
void MainTab::setTabOrderByLayout()
{
    QWidget *previous = settings; // then the panel's last control in its own order
    for (QWidget *w = settings->nextInFocusChain(); settings->isAncestorOf(w); w = w->nextInFocusChain())
        previous = w;
    for (QWidget *next : std::initializer_list<QWidget *>{infoButton, dumpButton, flashButton, readRamButton,
                                                          writeRamButton, console, cancelButton}) {
        setTabOrder(previous, next);
        previous = next;
    }
}
