#pragma once

#include <QString>
#include <QThread>

#include <atomic>

#include "device/cart_types.h"

// What a FamicomThread run does. A request sets only OP_DUMP_ROM, OP_READ_SAVE
// or OP_WRITE_SAVE; run() narrows a save transfer to one of the EEPROM modes
// once it knows the save type and size. OP_FLASH_ROM is reserved: this client
// does not write ROM images.
enum OperationKind : qint32 {
    OP_DUMP_ROM = 0,
    OP_FLASH_ROM = 1,
    OP_READ_SAVE = 2,
    OP_WRITE_SAVE = 3,
    OP_READ_EEPROM_512 = 4,
    OP_READ_EEPROM_LARGE = 5,
    OP_WRITE_EEPROM_512 = 6,
    OP_WRITE_EEPROM_LARGE = 7,
};

// Worker of the main tab's cartridge operations. One object lives for the
// whole program and is started again for every operation; it is created in
// the GUI thread, so its signals reach the tab queued and in emission order.
// A request fills the fields before start(); run() owns cursor and buffer.
class FamicomThread : public QThread
{
    Q_OBJECT

public:
    explicit FamicomThread(QObject *parent = nullptr);

    // Set by canceled() from the GUI thread while run() may be writing it on
    // the worker thread, hence atomic.
    std::atomic<qint32> cancelRequested{0};
    QString filePath;   // output of a dump or save read, input of a save write
    QString scriptPath; // full path of the mapper script
    OperationKind mode = OP_DUMP_ROM;
    qint32 eepType = EEP_SRAM; // an EEPType code
    qint32 romSize = 0;        // bytes
    qint32 ramSize = 0;        // bytes
    bool verify = false;       // a save write is read back and compared
    qint32 cursor = 0;         // offset in buffer of the next transfer
    quint8 *buffer = nullptr;  // exists only while run() executes

signals:
    void log(QString text);
    void set_progress(int ile, int max);
    void error(int err); // final result: 1 success, 0 failure

public slots:
    void canceled();

protected:
    void run() override;
};
