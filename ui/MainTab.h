#pragma once

#include <QWidget>

#include <functional>

#include "ops/operation_kind.h"
#include "ui/TransferRate.h"

class Console;
class FamicomThread;
class QHBoxLayout;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class Settings;

// The "N64" tab: cartridge settings, the five action buttons, the console and
// the progress bar. It owns the worker of the cartridge operations and turns
// the worker's signals into console entries, progress and the final result.
class MainTab : public QWidget
{
    Q_OBJECT

public:
    explicit MainTab(QWidget *parent = nullptr);

    // The one worker, created with the tab and reused for every operation.
    FamicomThread *famicomThread() const { return worker; }
    // While the firmware update holds the device the actions are disabled,
    // Cancel too: nothing of this tab's is running.
    void setFirmwareBusy(bool busy);

    // The file dialogs the requests ask with (parent, caption, folder,
    // filters, the filter the user chose or null) -> the chosen path, empty
    // when cancelled; and the question before an existing file is replaced.
    // Tests replace them.
    using FileAsk =
        std::function<QString(QWidget *, const QString &, const QString &, const QString &, QString *)>;
    using ReplaceAsk = std::function<bool(QWidget *, const QString &)>;
    struct FileDialogs {
        FileAsk save;
        FileAsk open;
        ReplaceAsk replace;
    };
    void setFileDialogs(const FileDialogs &dialogs);

public slots:
    void push_info();
    void push_read_rom();
    void push_read_ram();
    void push_write_flash();
    void push_write_ram();
    void info(QString text);
    void setProgress(int ile, int max);
    void setEnabledButtons(bool stan);
    void print_error(int err);
    // Cancel: says at once that it was heard, then stops the worker at its
    // next safe point.
    void push_cancel();

private:
    void request_start(OperationKind mode);
    QString emulatorSaveFilters() const;
    QString askSavePath(const QString &caption, const QString &start, const QString &filters);
    QString askPath(OperationKind mode);
    void setTabOrderByLayout();
    void setActionToolTips(bool firmwareBusy);

    Settings *settings;
    Console *console;
    QProgressBar *progressBar;
    QPushButton *cancelButton;
    QPushButton *infoButton;
    QPushButton *dumpButton;
    QPushButton *readRamButton;
    QPushButton *flashButton;
    QPushButton *writeRamButton;
    QVBoxLayout *buttonColumn;
    QHBoxLayout *topRow;
    QVBoxLayout *consoleRow;
    QHBoxLayout *bottomRow;
    QVBoxLayout *mainLayout;
    FamicomThread *worker; // no parent; lives as long as the program
    FileDialogs fileDialogs; // the toolkit's dialogs unless a test set others
    QString lastFolder = QStringLiteral("."); // of the last file chosen in this run
    QString proposedDumpName; // Info's name for the inserted cartridge, until the next Info
    TransferRate rate; // the running transfer's, for the bar's text
};
