#pragma once
// What the main tab and the command line do before they start the worker:
// the mapper script's path and presence, the refusals, and the request line.
// The texts are the main tab's (translated in its context), so both
// front-ends print the same words.

#include <QString>
#include <QStringList>

#include "ops/famicom_thread.h"

struct OperationRequest {
    OperationKind mode = OP_DUMP_ROM; // OP_DUMP_ROM, OP_READ_SAVE or OP_WRITE_SAVE
    QString filePath;
    qint32 eepType = EEP_SRAM;
    qint32 romSize = 0;
    qint32 ramSize = 0;
    bool verify = false; // read a written save back and compare; read a dump twice
    bool report = false; // write a dump's report beside its file
    SaveFormat saveFormat = SaveFormat::Raw; // how filePath holds a save
};

// The mapper script, looked up anew for every request (see request_script_find).
QString request_script_path();

// mapper/n64.nut beside the programs in appDir, else in the installed data
// folder dataFromBin (relative to appDir). When neither holds the script, the
// path beside the programs, which the refusal then names.
QString request_script_find(const QString &appDir, const QString &dataFromBin);

// The console lines that refuse mode before a file is asked for (a missing
// script, a FlashRAM save with a script that cannot drive one); empty when
// the request may go on. Only a missing script ends with the rule.
QStringList request_refusal(OperationKind mode, qint32 eepType, const QString &scriptPath);

// Empty when a save of ramSize bytes fits the save type eepType; otherwise
// why not, with the RAM sizes that do fit. The script tells an EEPROM from
// SRAM by the size alone, so a size that belongs to the other type would
// drive the wrong memory; a FlashRAM is always one 128 KiB chip. The worker
// refuses such a request before the device is touched, the command line as
// a usage error.
QString request_save_size_refusal(qint32 eepType, qint32 ramSize);

// The path a save dialog's answer stands for: a file name typed without an
// extension gets the first extension of the chosen filter ("mario" with
// "SRAM for emulators (*.sra)" is "mario.sra"), so the file is written in the
// format its name asks for. Names with a dot, and filters without an
// extension such as "All files (*)", are kept as they are.
QString request_path_for_filter(const QString &path, const QString &selectedFilter);

// Copies the request into the idle worker.
void request_fill(FamicomThread *worker, const OperationRequest &request, const QString &scriptPath);

// The entry printed once the worker has started: what it does, a line feed, the file.
QString request_line(OperationKind mode, const QString &filePath);
