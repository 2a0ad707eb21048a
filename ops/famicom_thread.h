#pragma once

#include <QMutex>
#include <QString>
#include <QThread>

#include <atomic>
#include <vector>

#include "device/cart_types.h"
#include "ops/operation_kind.h"
#include "ops/save_format.h"
#include "ops/script_host.h"

class DumpHasher;

// "N bytes in S s (R MiB/s)", the rate line's figures.
QString rate_text(qint64 bytes, qint64 ms);
class DumpOutput;

// Worker of the main tab's cartridge operations. One object lives for the
// whole program and is started again for every operation; it is created in
// the GUI thread, so its signals reach the tab queued and in emission order.
// A request fills the fields before start(); run() owns cursor and buffer.
// mode, romSize, ramSize, cursor and buffer are the script host's (ScriptJob).
class FamicomThread : public QThread, public ScriptJob
{
    Q_OBJECT

public:
    explicit FamicomThread(QObject *parent = nullptr);

    // Set by canceled() from the GUI thread while run() reads it, hence atomic.
    std::atomic<qint32> cancelRequested{0};
    QString filePath;          // output of a dump or save read, input of a save write
    QString scriptPath;        // full path of the mapper script
    qint32 eepType = EEP_SRAM; // an EEPType code
    bool verify = false;       // a save write is read back and compared; a dump is read twice
    bool report = false;       // a dump's report goes beside its file
    SaveFormat saveFormat = SaveFormat::Raw; // how filePath holds a save

    // ScriptJob
    std::string scriptFile() const override;
    void logText(const char *text) override;
    void logLine(const std::string &text) override;
    void progress(int done, int total) override;
    void scriptVmSet(HSQUIRRELVM vm) override;
    bool cancelPending() const override { return cancelRequested != 0; }
    void deviceStopped(int32_t bytes) override;

signals:
    void log(QString text);
    void set_progress(int ile, int max);
    void error(int err); // final result: 1 success, 0 failure

public slots:
    // Stops the running operation at its next safe point: the script at its
    // next instruction, the worker before its next step. The operation then
    // fails and no output file is made; a save write stopped after its first
    // byte went out names its backup and how to write it back, and one whose
    // last byte was already out stands and is verified. Any thread may call
    // it; whoever must wait for the stop (a window about to close) waits for
    // finished().
    void canceled();

protected:
    void run() override;

private:
    // Here: the steps every operation takes, in order.
    bool operate();
    bool saveSizeFits();
    bool saveFileCheck();
    bool stoppedByCancel();

    // cart_read.cpp: a dump or a save read of n bytes into filePath.
    bool readToFile(qint32 n);
    bool outputStore(qint32 size, DumpOutput *written, QString *why);
    // rom_dump.cpp: the dump, its second read, verdict and report.
    bool dumpToFile(qint32 n);
    bool secondReadAgrees(qint32 n);

    // save_write.cpp: backup, write and verification of a save of size bytes.
    bool saveWrite(qint32 size);
    bool inputLoad(qint32 size);
    bool saveReadInto(quint8 *dest, qint32 size, const char *why);
    bool saveBackup(qint32 size);
    bool writeVerify(qint32 size);
    void savePartlyWritten(qint32 size);
    bool deviceAnswers();

    QMutex vmMutex; // scriptVm is set on the worker thread and used by canceled()
    HSQUIRRELVM scriptVm = nullptr;
    DumpHasher *hasher = nullptr; // a dump's, while its script runs; told of every transfer
    DumpOutput *output = nullptr; // likewise
    int progressPasses = 1;       // reads of the cartridge the progress spans (2: a dump read twice)
    std::vector<uint8_t> fileSave; // a converted save write's input, in the cartridge's order
    QString backupPath;            // a save write's backup, once stored
};
