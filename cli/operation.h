#pragma once
// Runs one cartridge operation on the worker the window uses and reports it
// on the terminal.

#include "cli/cli.h"
#include "cli/cli_log.h"
#include "ops/operation_request.h"

// The request's refusals, then the worker's run: its log lines to stdout, a
// progress bar with the rate to stderr when that is a terminal, SIGINT
// (Ctrl+C) and SIGTERM as Cancel. The exit status of CliStopSignals::status,
// with which the log is finished.
int cli_operation_run(const CliArgs &args, const OperationRequest &request, CliLog &log);

// SIGINT and SIGTERM while a worker runs, installed for this object's life:
// either one asks the worker to stop at its next safe point; the program
// ends once it has. On a Windows console Ctrl+C and Ctrl+Break count as
// SIGINT, closing the console or logging off as SIGTERM (console_*.cpp).
class CliStopSignals
{
public:
    CliStopSignals();
    ~CliStopSignals();
    CliStopSignals(const CliStopSignals &) = delete;
    CliStopSignals &operator=(const CliStopSignals &) = delete;

    // The first signal that came, 0 while none has.
    int received() const;
    // The exit status of a run: CLI_OK when it succeeded (a stop that came
    // too late to undo anything changes nothing), 128 + the signal when one
    // stopped it, so scripts tell a stop (130, 143) from a failure; else
    // CLI_FAILED.
    int status(bool succeeded) const;

private:
    void (*previousInt)(int);
    void (*previousTerm)(int);
};

// --save-type: sram, eeprom or flashram; CLI_OK and *type set, or a usage error printed.
int cli_save_type_option(const CliArgs &args, qint32 *type);
